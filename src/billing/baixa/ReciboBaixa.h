#pragma once

#include "data/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The receipt of a settlement for the receipt printer: plain text lines that
// fit its width (each amount, one a payment form, at the right margin), the
// blank lines that feed the paper past the cutter and the cut command when
// the cash account asks for it.
struct DadosRecibo
{
    QString empresaNome;
    QString empresaCidade;
    QString empresaTelefone;
    QString empresaCnpj;
    QString usuario; // the logged-in user's name
    QString cliente; // the client's name
    QDateTime agora;
    QString numero; // the receipt number
    QDate vencimento;
    Money documento;
    Money multa;
    Money juros;
    Money desconto;
    Money taxa;
    Money recebido;
    QString forma1;
    QString forma2;
    QString forma3;
    Money valor1;
    Money valor2;
    Money valor3;
    QString caixa; // the receiving account's title
    int largura = 40; // characters a line of the printer holds
    int avanco = 0; // blank lines after the receipt
    bool cortar = false; // send the cut command
};

namespace ReciboBaixa {

// The command that makes the printer cut the paper: ESC "w".
inline const QString ComandoCorte = QStringLiteral("\x1bw");

QStringList Linhas(const DadosRecibo &dados);

// The lines as the printer takes them: each ended by CR LF, in Windows-1252.
QByteArray Texto(const QStringList &linhas);

} // namespace ReciboBaixa
