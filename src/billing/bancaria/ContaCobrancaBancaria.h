#pragma once

#include "billing/bancaria/ConfiguracaoCobrancaBancaria.h"
#include "billing/cnab/ArquivoCnab.h"
#include "funcoes/uCodigosBoleto.h"

#include <QString>
#include <QVariant>

class Connection;

// A receiving bank account as its files need it: its FSC_CONTASBANCARIAS
// row (bank, branch, account, agreement, wallet, ledger account, the form
// slips are received by), the company as beneficiary and its collection
// settings; the agreement and wallet of the settings stand before the
// account's own.
struct ContaCobrancaBancaria
{
    bool existe = false;
    int idContaBancaria = 0;
    int idPlanoConta = 0;
    QString descricao;
    QVariant formaBoleto; // ID_FORMA_BOLETO
    QString tipoCobranca; // TP_COBRANCA: 'B' slips and 'C' booklets are bank slips
    DadosContaCobranca boleto; // what the printed slip is computed from
    Cnab::Beneficiario beneficiario;
    ConfiguracaoCobrancaBancaria configuracao;

    static ContaCobrancaBancaria Ler(Connection &conexao, int idContaBancaria);
};

namespace CobrancaBancaria {

// Digits only, without leading zeros: how agreement codes and nossos
// números are compared.
QString Numero(const QString &texto);

} // namespace CobrancaBancaria
