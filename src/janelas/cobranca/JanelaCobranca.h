#pragma once

#include "billing/cobranca/AcoesCobranca.h"
#include "billing/cobranca/SelecaoDevedores.h"
#include "billing/cobranca/TaxasCobranca.h"
#include "framework/umstMaster.h"

#include <memory>
#include <vector>

class DataSource;
class EscolhaPorPrefixo;
class QPushButton;
class PaginaAcordo;
class PaginaHistorico;
class SqlTrocada;
class TdtmFiscaloria;
class TdtmRelvanta;
class TdtmSistema;
namespace Ui {
class JanelaCobranca;
}

// "Cobrança Telefônica": the clerk selects clients with open debts (by due
// dates, days late, total, city or name) or with follow-ups, opens one,
// looks at its debts with interest and fine at the rates typed, marks the
// debts to negotiate, records the call in the client's history and makes
// an agreement over the marked debts on "Acordo". The shared client list
// and debt listing hold the window's selections while it is open; their
// statements are put back when it closes.
class TmovCobranca : public TmstMaster
{
    Q_OBJECT
public:
    TmovCobranca(TdtmSistema &sistema, TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, AcoesCobranca acoes,
        QWidget *parent = nullptr);
    ~TmovCobranca() override;

    Ui::JanelaCobranca &ui() const { return *m_ui; }
    PaginaAcordo *pagAcordo = nullptr;
    PaginaHistorico *pagHistorico = nullptr;
    // The client of "Seleção", by the start of its name or of its code.
    EscolhaPorPrefixo *escClienteNome = nullptr;
    EscolhaPorPrefixo *escClienteCodigo = nullptr;

    // The selection typed; nothing (the clerk warned) when a date cannot
    // be read.
    std::optional<FiltroCobranca> Filtro() const;
    // The rates and day typed; nothing (the clerk warned) when a rate
    // cannot be read.
    std::optional<TaxasCobranca> Taxas() const;
    // Both read; the rates applied to the receivables only when both are.
    std::optional<FiltroCobranca> FiltroComTaxas();
    // "Selecionar" of "Seleção".
    void Selecionar();
    // "&Selecionar" of "Agendamento".
    void SelecionarAgendamento();
    // The selection of the debts of a days-late range (the dashboard's
    // bars): "Seleção" filled with every client and city, no due period or
    // total, the range's days late and "A Vencer" as the filter says, then
    // selected.
    void SelecionarFaixa(const FiltroCobranca &faixa);
    // Double-click on a client: its debts on "Cobrança".
    void AbrirCliente();
    // "Mostrar Todos" / "Mostrar Selecionados".
    void ListarDebitos(bool soMarcados);
    // The totals of the listing.
    void Totalizar();
    // Leaving the rate fields.
    void AplicarTaxas();
    // Double-click on a debt.
    void AlternarMarca();
    // "Selecionar Todos".
    void MarcarTodos();
    // What closing now would leave unfinished: debts marked in this window
    // with no agreement confirmed, a history entry being typed, an agreement
    // simulated and not confirmed. Empty when nothing is left.
    QStringList Pendencias() const;
    // "Enviar cobrança" of the current debt (with its charges) or, with
    // parcela, of the agreement's current instalment (once confirmed).
    void EnviarCobranca(bool parcela);
    QPushButton *btnEnviarDebito = nullptr;
    QPushButton *btnEnviarParcela = nullptr;

protected:
    // Esc and the close button ask first when something is unfinished.
    void closeEvent(QCloseEvent *event) override;

private:
    void AbrirDados();
    void MontarGrades();
    void LigarSelecao();
    void MudarPagina(int pagina);
    void ClienteEscolhido(const EscolhaPorPrefixo &escolha, EscolhaPorPrefixo &outra);

    TdtmSistema &m_sistema;
    TdtmRelvanta &m_relvanta;
    TdtmFiscaloria &m_fiscaloria;
    AcoesCobranca m_acoes;
    std::vector<std::unique_ptr<SqlTrocada>> m_trocas;
    DataSource *m_fonteClientes;
    DataSource *m_fonteDebitos;
    SelecaoDevedores m_selecao;
    std::unique_ptr<Ui::JanelaCobranca> m_ui;
    int m_paginaAnterior = 0;
    bool m_marcou = false; // the clerk marked debts in this window
    Money m_marcados; // the marked debts' total, as last shown
};
