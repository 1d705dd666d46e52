/*
 * Installs the collections dashboard when the system module enables it. Its controller gets two
 * actions: one opens the collection window on a selected range, the other opens client attendance
 * on an attendant's follow-ups. The controller is refreshed on each login and whenever a window
 * listed in JanelasDeDinheiro closes.
 */
#include "app/PainelInicial.h"

#include "app/Inicializacao.h"
#include "app/JanelasCadastros.h"
#include "app/ufrmRelvanta.h"
#include "billing/painel/PainelCobranca.h"
#include "framework/services/Services.h"
#include "janelas/atendimento/umovAtendimentoClientes.h"
#include "janelas/cobranca/JanelaCobranca.h"
#include "janelas/painel/ControlePainel.h"
#include "janelas/painel/PainelPrincipal.h"

namespace {

// The menu items whose windows change receivables or agreements.
const QStringList JanelasDeDinheiro
    = { QStringLiteral("mnuCobranca"), QStringLiteral("mnuBaixaRecebimentos"), QStringLiteral("mnuClientes") };

} // namespace

void LigarPainel(Aplicacao &app)
{
    if (!app.dtmSistema->PainelCobranca)
        return;
    Aplicacao *programa = &app;
    ControlePainel::Acoes acoes;
    acoes.abrirCobranca = [programa](QWidget *pai, const FiltroCobranca &faixa) {
        TmovCobranca janela(
            *programa->dtmSistema, *programa->dtmRelvanta, *programa->dtmFiscaloria, AcoesDaCobranca(*programa), pai);
        // The window is shown before the range is selected, and exec then runs it modally.
        janela.show();
        janela.SelecionarFaixa(faixa);
        janela.exec();
    };
    acoes.abrirAgendamentos = [programa](QWidget *pai, int idFuncionario) {
        TmovAtendimentoClientes janela(
            *programa->dtmSistema, *programa->dtmFiscaloria, *programa->dtmRelvanta, *programa->dtmMerka, pai);
        // Today's date is read from the program's clock when the window opens, and the list is
        // built for that date and attendant.
        const QDate hoje = Services::clock().now().date();
        janela.SelecionarPor(
            [&](Dataset &lista) { return PainelCobranca::MontarAgendados(idFuncionario, hoje, lista); });
        janela.exec();
    };
    TfrmRelvanta &principal = *app.frmRelvanta;
    // The controller is owned by the main window through its Qt parent, so nothing deletes it
    // here.
    auto *controle = new ControlePainel(*app.dtmSistema, std::move(acoes), &principal);
    principal.DefinirPainel(controle->painel());
    QObject::connect(&principal, &TfrmRelvanta::Entrou, controle, &ControlePainel::Atualizar);
    QObject::connect(&principal, &TfrmRelvanta::JanelaFechada, controle, [controle](const QString &nome) {
        if (JanelasDeDinheiro.contains(nome))
            controle->Atualizar();
    });
}
