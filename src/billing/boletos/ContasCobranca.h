#pragma once

#include "billing/boletos/ConfiguracaoPix.h"
#include "billing/boletos/EntradasCobranca.h"
#include "funcoes/uCodigosBoleto.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

class Connection;

// What a receivable's receiving account (its ID_CONTA_CREDITO) decides: the
// report and its template name, and the bank or cash account behind it.
struct ContaCobranca
{
    bool cadastrada = false; // an active analytic current account of the chart
    TipoRelatorioCobranca tipo = TipoRelatorioCobranca::Nenhum;
    QString nomeModelo; // "Cobrança Boletos <conta>", ...
    QVariantMap banco; // its FSC_CONTASBANCARIAS row; empty when none
    QVariantMap caixa; // its FSC_CONTASCAIXA row; empty when none
    QString recusa; // why the document chosen cannot be printed from it
    // Who receives its Pix: its bank account's receiver, else the company's;
    // empty when neither has a key. Bank slips print it only when the
    // company says so (ConfiguracaoPix::Opcoes::boletos).
    RecebedorPix pix;
    bool pixNosBoletos = false;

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
// A document chosen by the clerk takes the place of the account's own: a
// receipt from any account, a slip, a booklet or a form from a bank account
// only (another account refuses it, with the reason).
class ContasCobranca
{
public:
    ContasCobranca(
        Connection &conexao, QChar tipoCobranca, TipoRelatorioCobranca escolhido = TipoRelatorioCobranca::Nenhum);

    const ContaCobranca &conta(int idPlanoConta);

    static QString nomeModelo(TipoRelatorioCobranca tipo, const QString &descricao);

private:
    ContaCobranca ler(int idPlanoConta);
    QVariantMap linha(const QString &sql, int id);
    void escolher(ContaCobranca &c, const QVariantMap &plano) const;
    // The receiver of the account's Pix (its bank account's, else the company's).
    void lerPix(ContaCobranca &c);

    Connection &m_conexao;
    QChar m_tipoCobranca;
    TipoRelatorioCobranca m_escolhido;
    QString m_classificacaoCaixa;
    QString m_classificacaoBancos;
    QHash<int, ContaCobranca> m_contas;
};
