/*
 * Connects the dashboard widget to the background calculation: the widget's refresh and choices
 * come here, and the calculation's results or failure go back to the widget. Atualizar records
 * whether amounts may be shown, marks the widget as calculating and asks for figures for the
 * current time and employee. Opening the collection or follow-up windows goes through the optional
 * Acoes callbacks, and the dashboard is refreshed once they return.
 */
#include "janelas/painel/ControlePainel.h"

#include "billing/painel/CalculoPainel.h"
#include "framework/services/Services.h"
#include "janelas/painel/PainelPrincipal.h"
#include "system/udtmSistema.h"

ControlePainel::ControlePainel(TdtmSistema &sistema, Acoes acoes, QWidget *pai)
    : QObject(pai)
    , m_sistema(sistema)
    , m_acoes(std::move(acoes))
    , m_painel(new PainelPrincipal(pai))
    , m_calculo(new CalculoPainel(sistema.IBODatabase.settings(), this))
{
    // The database is prepared before any calculation is requested.
    PainelCobranca::PrepararBanco(sistema.IBODatabase);
    connect(m_painel, &PainelPrincipal::atualizar, this, &ControlePainel::Atualizar);
    connect(m_calculo, &CalculoPainel::Calculado, m_painel,
        [this](const FigurasPainel &figuras) { m_painel->Mostrar(figuras, m_comValores); });
    connect(m_calculo, &CalculoPainel::Falhou, m_painel, &PainelPrincipal::MostrarFalha);
    connect(m_painel, &PainelPrincipal::faixaEscolhida, this, [this](int faixa) {
        // An empty callback turns a bar click into nothing, without a refresh.
        if (!m_acoes.abrirCobranca)
            return;
        m_acoes.abrirCobranca(m_painel->window(), PainelCobranca::FiltroFaixa(faixa));
        // The collection window may have made agreements.
        Atualizar();
    });
    connect(m_painel, &PainelPrincipal::agendamentosEscolhidos, this, [this](int idFuncionario) {
        if (!m_acoes.abrirAgendamentos)
            return;
        m_acoes.abrirAgendamentos(m_painel->window(), idFuncionario);
        // Follow-ups were picked up or scheduled.
        Atualizar();
    });
}

ControlePainel::~ControlePainel() = default;

void ControlePainel::Atualizar()
{
    // The right is rechecked on every refresh, so a different logged-in user gets their own view.
    m_comValores = m_sistema.VerificarAcesso(DireitoCobranca);
    m_painel->MostrarCalculando();
    m_calculo->Pedir(Services::clock().now(), m_sistema.IdFuncionarioAtual.toInt());
}
