#pragma once

#include "billing/boletos/EntradasCobranca.h"
#include "billing/boletos/ImpressaoCobranca.h"
#include "framework/umstMaster.h"

#include <memory>

class EscolhaTodos;
class TdtmFiscaloria;
class TdtmSistema;
namespace Ui {
class ufrmCobrancaImpressao;
}

// "Impressão de Cobrança": bank slips, booklets, forms, receipts,
// duplicatas and the delivery list of open receivables. The caller creates
// it, fills Entradas (or uses Abrir) and runs btnVisualizarClick, with or
// without showing it; the window's own fields (client, current account,
// cost centre, due dates, "Contra Apresentação", the document, "Comprovante
// de Entrega") complete the selection. The document is the receiving
// account's own unless the clerk chooses a slip, a booklet, a receipt or a
// duplicata.
//   TfrmCobrancaImpressao::Abrir(EntradasCobranca::DoLancamento(id, "ACO"), sistema, fiscaloria, this);
class TfrmCobrancaImpressao : public TmstMaster
{
    Q_OBJECT
public:
    TfrmCobrancaImpressao(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, QWidget *parent = nullptr);
    ~TfrmCobrancaImpressao() override;

    // Runs the caller's inputs without showing the window.
    static bool Abrir(
        const EntradasCobranca &entradas, TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, QWidget *parent = nullptr);
    // The inputs of the window opened from the menu: the receivables of the
    // current account chosen, by due date, through the report viewer.
    static EntradasCobranca DoMenu();

    // The caller's inputs (ModoSelecao, IdRecebimento, IdLancamento,
    // TipoLancamento, AcaoCobranca, TipoCobranca, OrdemCobranca, Email*).
    EntradasCobranca Entradas;
    // The run behind "Visualizar" (its failures, what it showed).
    ImpressaoCobranca &Impressao() { return m_impressao; }
    Ui::ufrmCobrancaImpressao &ui() const { return *m_ui; }

    // "Visualizar": the run with the caller's inputs and the window's fields.
    bool btnVisualizarClick();

private:
    EntradasCobranca EntradasDaJanela() const;

    std::unique_ptr<Ui::ufrmCobrancaImpressao> m_ui;
    ImpressaoCobranca m_impressao;
    EscolhaTodos *m_clientes;
    EscolhaTodos *m_centrosCusto;
};
