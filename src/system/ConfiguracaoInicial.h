#pragma once

#include <QByteArray>
#include <QString>

// The first start of a workstation without any sistema.ini: where its
// database is. The window asks; this says whether the answer can be used and
// writes it as the suite reads it.
struct EscolhaConfiguracao
{
    enum class Tipo { BancoNovo, ArquivoExistente, Servidor };
    Tipo tipo = Tipo::BancoNovo;
    QString arquivo; // the database file (on the server, its path there)
    QString servidor;
    int porta = 3050;
    QString senha; // SYSDBA's, for a server

    // The connection string: the file, or "servidor:arquivo" (with
    // "/porta" after the server when it is not the default).
    QString Localizacao() const;
};

namespace ConfiguracaoInicial {

// The default file of a new local database, in the user's data folder.
QString ArquivoPadrao();

// What is missing or wrong in the answer, in Portuguese; empty when it can
// be tried. Nothing is connected to here.
QString Conferir(const EscolhaConfiguracao &escolha);

// Connects to an existing database (a file or a server) and disconnects;
// the start-up's message for the failure, empty when it connected. A new
// local database only gets its folder made.
QString Testar(const EscolhaConfiguracao &escolha);

// The sistema.ini text, Windows-1252 with CR LF line ends.
QByteArray TextoIni(const EscolhaConfiguracao &escolha);

// Writes pasta/sistema.ini (the folder made first), ahead of whatever a
// sistema.ini there already holds; the message of the failure, empty when
// written.
QString Gravar(const QString &pasta, const EscolhaConfiguracao &escolha);

} // namespace ConfiguracaoInicial
