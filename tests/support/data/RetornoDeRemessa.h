#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>

// A CNAB 240 return file (FEBRABAN's positions) answering a remittance the
// program wrote, as the bank would send it: each title of the remittance
// (its segment P) gets the occurrence given for it, in the same order;
// extra occurrences with their own nosso número stand for titles the bank
// knows and the program does not. Written apart from the program's reader.
namespace RetornoDeRemessa {

struct Ocorrencia
{
    QByteArray movimento = "06"; // 02 registered, 03 refused, 06 paid, 09 written off
    qint64 juros = 0; // cents
    qint64 desconto = 0;
    qint64 tarifa = 0;
    qint64 pago = -1; // cents; -1: the title's value + interest - discount
    QByteArray motivos; // the reason codes, two digits each
    QDate data = QDate(2024, 2, 9);
    QDate credito = QDate(2024, 2, 12);
    QByteArray nossoNumero; // empty: the title's own
    qint64 valor = -1; // cents; -1: the title's own
};

QByteArray Gerar(const QByteArray &remessa, const QList<Ocorrencia> &ocorrencias, int sequencia, const QDate &geracao);

} // namespace RetornoDeRemessa
