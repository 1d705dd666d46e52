#pragma once

#include "billing/cnab/ArquivoCnab.h"
#include "data/Money.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

class Connection;

// The settings of a receiving bank account for sending its slips to the
// bank (CRM_COBRANCA_CONTAS): the file layout, the agreement and wallet
// (empty: the account's own), the folder of its files, the last file
// number and the instructions each slip carries. An empty percentage takes
// the finance settings' own (FSC_CONFIGURACAO: PR_JUROS a day, PR_MULTA,
// PR_DESCONTO_FIXO). A database made before the tables reads as no
// settings; the first save creates them.
struct ConfiguracaoCobrancaBancaria
{
    int idContaBancaria = 0;
    std::optional<Cnab::Layout> layout; // none: the account's slips are not sent
    QString convenio;
    QString carteira;
    QString pasta;
    int sequencia = 0; // the last file number handed out
    int diasProtesto = 0;
    int diasBaixa = 0;
    std::optional<Money> percentualJuros; // a day
    std::optional<Money> percentualMulta;
    std::optional<Money> percentualDesconto;
    int diasDesconto = 0; // the discount holds up to this many days before the due date
};

namespace CobrancaBancaria {

// The tables of the bank collection, created on a database made before
// them. Runs DDL: call it before a unit of work begins.
bool GarantirTabelas(Connection &conexao);

ConfiguracaoCobrancaBancaria Ler(Connection &conexao, int idContaBancaria);
// Empty when stored, otherwise the message for the clerk (nothing stored).
// The file number is never written here: only a remittance advances it.
QString Gravar(Connection &conexao, const ConfiguracaoCobrancaBancaria &c, int idUsuario, const QDateTime &momento);

// "240" / "400" as stored, and back.
QString TextoLayout(std::optional<Cnab::Layout> layout);
std::optional<Cnab::Layout> LayoutDoTexto(const QString &texto);

// The instructions of one slip, the percentages taken from the account's
// settings or the finance settings' defaults.
struct Instrucoes
{
    Money percentualJuros;
    Money percentualMulta;
    Money percentualDesconto;
    int diasDesconto = 0;
    int diasProtesto = 0;
    int diasBaixa = 0;
};
Instrucoes InstrucoesEfetivas(Connection &conexao, const ConfiguracaoCobrancaBancaria &c);

} // namespace CobrancaBancaria
