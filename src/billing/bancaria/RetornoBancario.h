#pragma once

#include "billing/cnab/ArquivoCnab.h"
#include "data/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class Connection;

// A return file of one receiving bank account, processed against the
// database: read and checked whole (Cnab::LerRetorno), its header's bank
// and agreement the account's, never processed before (by content, and by
// the bank's file number and date); then, in one unit of work, each title
// found by its nosso número or the key the bank echoes: registered ones
// marked, paid ones settled by the settlement rules
// (LiquidacaoBancaria), refused and written-off ones marked with the bank's
// reason. A title not found, already settled or paid with another value is
// listed for the clerk and never settled.
namespace RetornoBancario {

enum class Grupo {
    Pago,
    Registrado,
    Recusado, // refused or written off at the bank
    Outro, // any other occurrence, recorded
    Pendente // not settled: for the clerk to look at
};

struct Linha
{
    Grupo grupo = Grupo::Outro;
    int linha = 0;
    int idRecebimento = 0; // 0: not found
    QString nossoNumero;
    QString seuNumero;
    QString cliente;
    QString ocorrencia; // the bank's code
    QString motivo;
    QDate data;
    QDate credito;
    Money valorTitulo;
    Money valorPago;
    Money juros;
    Money desconto;
    Money tarifa;
};

struct Resultado
{
    QString arquivo;
    QString erro; // why nothing was written; empty when processed
    bool ok() const { return erro.isEmpty(); }
    QString banco;
    int sequencia = 0;
    QDate geracao;
    QVector<Linha> linhas;
    // As the trailer states them, and as the records add up.
    int quantidadeTrailer = 0;
    Money valorTrailer;
    int quantidade(Grupo grupo) const;
    Money valorTitulos(Grupo grupo) const;
    Money valorPago(Grupo grupo) const;
    Money valorTitulos() const;
};

Resultado Processar(Connection &conexao, int idContaBancaria, const QString &arquivo, const QByteArray &bytes,
    int idUsuario, const QDateTime &momento);
// The same for a file already read: conteudo is its bytes, remembered by
// their hash.
Resultado ProcessarLido(Connection &conexao, int idContaBancaria, const QString &arquivo, const Cnab::Retorno &retorno,
    const QByteArray &conteudo, int idUsuario, const QDateTime &momento);
// Reads the file and processes it; a file that cannot be read is refused.
Resultado ProcessarArquivo(
    Connection &conexao, int idContaBancaria, const QString &caminho, int idUsuario, const QDateTime &momento);
// The files of the account's folder not processed yet (by content), by name.
QStringList ArquivosPendentes(Connection &conexao, int idContaBancaria);

} // namespace RetornoBancario
