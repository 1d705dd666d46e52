#pragma once

#include "billing/uCodigosBoleto.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

class Connection;

// The document a receiving account prints.
enum class TipoRelatorioCobranca { Nenhum, Recibo, Boleto, Carne, Formulario, Duplicata };

// What a receivable's receiving account (its ID_CONTA_CREDITO) decides: the
// report and its template name, and the bank or cash account behind it.
struct ContaCobranca
{
    bool cadastrada = false;   // an active analytic current account of the chart
    TipoRelatorioCobranca tipo = TipoRelatorioCobranca::Nenhum;
    QString nomeModelo;        // "Cobrança Boletos <conta>", ...
    QVariantMap banco;         // its FSC_CONTASBANCARIAS row; empty when none
    QVariantMap caixa;         // its FSC_CONTASCAIXA row; empty when none

    bool temBanco() const { return !banco.isEmpty(); }
    DadosContaCobranca dadosBoleto() const;
    // Slips that need the codes of their bank.
    bool exigeCodigos() const { return tipo == TipoRelatorioCobranca::Boleto || tipo == TipoRelatorioCobranca::Carne; }
};

// The receiving accounts of a run, read once each. Cash accounts are the
// accounts classified under the settings' CD_CONTA_CONTASCAIXA, bank
// accounts those under CD_CONTA_CONTASBANCARIAS; a bank account prints by
// its TP_COBRANCA: 'F' the pre-printed form, 'B' bank slips, 'C' booklets.
// Duplicatas ('D') take the bank account of the receiving account.
class ContasCobranca
{
public:
    ContasCobranca(Connection &conexao, QChar tipoCobranca);

    const ContaCobranca &conta(int idPlanoConta);

    static QString nomeModelo(TipoRelatorioCobranca tipo, const QString &descricao);

private:
    ContaCobranca ler(int idPlanoConta);
    QVariantMap linha(const QString &sql, int id);

    Connection &m_conexao;
    QChar m_tipoCobranca;
    QString m_classificacaoCaixa;
    QString m_classificacaoBancos;
    QHash<int, ContaCobranca> m_contas;
};
