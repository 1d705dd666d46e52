#pragma once

#include "relationship/exportacao/ConsultaExportacao.h"

#include <QString>

#include <functional>

class Connection;
class Dataset;

// The export of the client and prospect windows, one for both kinds of
// record: the kind gives the statement (with the filters of its window),
// the default file name and the sheet name. "Exportar" asks the file
// (default extension by format), reads the rows, writes them and tells how
// many went to which file. Nothing is written to the database.
class Exportacao
{
public:
    enum class Formato { Excel, CsvVirgula, CsvPontoVirgula };
    // The statement of a kind, its values put into the dataset given.
    using Montagem = std::function<QString(ConsultaExportacao::Tipo, Dataset &)>;

    Exportacao(Connection &banco, const QString &nomePadrao, const QString &folha, Montagem montar);

    static QString Extensao(Formato formato); // "xlsx" or "csv"
    static QString FiltroArquivos(Formato formato);
    inline static const QString TituloArquivo = QStringLiteral("Exportar");
    static QString MensagemConcluida(int linhas, const QString &arquivo);
    static QString MensagemFalha(const QString &arquivo, const QString &motivo);

    // Asks the file and writes it; false when the dialog was cancelled or
    // the file could not be written (the message is shown).
    bool Exportar(ConsultaExportacao::Tipo tipo, Formato formato);
    // The rows written to the file, or -1 with the reason in erro.
    int Gravar(ConsultaExportacao::Tipo tipo, Formato formato, const QString &arquivo, QString *erro = nullptr);

private:
    Connection &m_banco;
    QString m_nomePadrao;
    QString m_folha;
    Montagem m_montar;
};
