#pragma once

#include "billing/cobranca/SelecaoDevedores.h"

#include <QObject>

#include <functional>

class CalculoPainel;
class PainelPrincipal;
class TdtmSistema;

// Runs the main window's collections dashboard: asks the figures in the
// background (at once, after each login, when a window that changes money
// closes and on "Atualizar"), shows them with or without amounts by the
// user's right to the collection module, and opens the collection and
// attendance windows from its bars and rows.
class ControlePainel : public QObject
{
    Q_OBJECT
public:
    // The collection module's right: without it the dashboard shows no amounts.
    inline static const QString DireitoCobranca = QStringLiteral("RLV.03");

    struct Acoes
    {
        std::function<void(QWidget *pai, const FiltroCobranca &faixa)> abrirCobranca;
        std::function<void(QWidget *pai, int idFuncionario)> abrirAgendamentos;
    };

    ControlePainel(TdtmSistema &sistema, Acoes acoes, QWidget *pai);
    ~ControlePainel() override;

    PainelPrincipal *painel() const { return m_painel; }
    CalculoPainel &calculo() const { return *m_calculo; }
    // Asks the figures again (the ones shown stay until they come).
    void Atualizar();

private:
    TdtmSistema &m_sistema;
    Acoes m_acoes;
    PainelPrincipal *m_painel;
    CalculoPainel *m_calculo;
    bool m_comValores = false;
};
