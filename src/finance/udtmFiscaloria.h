#pragma once

#include "data/Money.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>

class Dataset;
class RegrasClientes;
class RegrasContas;
class RegrasRecebimentos;
class TdtmSistema;

// The finance data module: the finance product's tables (FSC_) that Relvanta
// shares, their datasets and record rules. Created once at start-up; it
// lives until the process ends. The rules live by subject in RegrasClientes,
// RegrasRecebimentos and RegrasContas, which also create their datasets.
class TdtmFiscaloria : public QObject
{
    Q_OBJECT
public:
    explicit TdtmFiscaloria(TdtmSistema &sistema, QObject *parent = nullptr);
    ~TdtmFiscaloria() override;

    TdtmSistema &sistema() const { return m_sistema; }
    RegrasClientes &regrasClientes() const { return *m_clientes; }
    RegrasRecebimentos &regrasRecebimentos() const { return *m_recebimentos; }
    RegrasContas &regrasContas() const { return *m_contas; }

    // Clients and their children.
    Dataset *tblClientes = nullptr;
    Dataset *tblClientesContatos = nullptr;
    Dataset *tblClientesComerciais = nullptr;
    Dataset *tblClientesBancos = nullptr;

    // Receivables, the settings row and the small lookups.
    Dataset *tblRecebimentos = nullptr;
    Dataset *tblClientesRecebimentos = nullptr;
    Dataset *tblConfiguracao = nullptr;
    Dataset *tblTiposRecebimento = nullptr;
    Dataset *tblTiposDocumentos = nullptr;
    Dataset *tblMensagens = nullptr;

    // Chart of accounts and its pick lists, cost centres, bank and cash
    // accounts, receiving forms and terms.
    Dataset *tblPlanoContas = nullptr;
    // The one account a client's rules write (its key in the ID_PLANOCONTA
    // parameter): read by its key, never with the whole chart.
    Dataset *tblContaCliente = nullptr;
    Dataset *tblContasDebito = nullptr;
    Dataset *tblContasCredito = nullptr;
    Dataset *tblContasReceitas = nullptr;
    Dataset *tblContasDespesas = nullptr;
    Dataset *tblContasCorrente = nullptr;
    Dataset *tblReceitasSinteticas = nullptr;
    Dataset *tblCentrosCusto = nullptr;
    Dataset *tblCentrosCustoPai = nullptr;
    Dataset *tblContasBancarias = nullptr;
    Dataset *tblContasCaixa = nullptr;
    Dataset *tblFormasRecebimento = nullptr;
    Dataset *tblFormasRecebimentoPrazos = nullptr;
    Dataset *tblFormasRecebimentoTaxas = nullptr;
    Dataset *tblPrazosRecebimento = nullptr;
    Dataset *tblPrazosRecebimentoParc = nullptr;
    Dataset *tblPrazosRecebimentoFixo = nullptr;

    // State.
    QString CadastroAberto; // 'C' while the client registry window exists
    int IdPlanoContaGuardado = 0; // between a client's before- and after-delete
    Money PercentualJuros; // interest per day of the client receivables' charges
    Money PercentualMulta; // fine of the client receivables' charges
    QDate DataReferencia; // the day those charges are computed for

private:
    TdtmSistema &m_sistema;
    std::unique_ptr<RegrasClientes> m_clientes;
    std::unique_ptr<RegrasContas> m_contas;
    std::unique_ptr<RegrasRecebimentos> m_recebimentos;
};
