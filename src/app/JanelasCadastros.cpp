/*
 * Registers, under the main window's menu item names, the functions that open the business
 * windows. Each function captures a pointer to the Aplicacao so it can reach the modules when the
 * item is used. Most windows are built on the stack and run modally with exec, so the function
 * returns only when the window closes. The client, prospect and import windows refuse a second
 * copy and activate the open one instead. The two list reports open their table only when needed
 * and close it again afterwards.
 */
#include "app/JanelasCadastros.h"

#include "app/Inicializacao.h"
#include "app/ufrmRelvanta.h"
#include "billing/boletos/EntradasCobranca.h"
#include "billing/cobranca/AcoesCobranca.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "janelas/atendimento/umovAtendimentoClientes.h"
#include "janelas/atendimento/umovAtendimentoPotenciais.h"
#include "janelas/atendimento/urelAtendimentoClientes.h"
#include "janelas/atendimento/urelAtendimentoPotenciais.h"
#include "janelas/baixa/ucadAssinantesBaixa.h"
#include "janelas/baixa/ufrmRecebimentosAbertos.h"
#include "janelas/bancaria/JanelaCobrancaBancaria.h"
#include "janelas/bancaria/JanelaRemessaBancaria.h"
#include "janelas/bancaria/JanelaRetornoBancario.h"
#include "janelas/boletos/ufrmCobrancaImpressao.h"
#include "janelas/clientes/ucadClientes.h"
#include "janelas/cobranca/JanelaCobranca.h"
#include "janelas/importacao/ufrmPotenciaisImportar.h"
#include "janelas/potenciais/ucadPotenciais.h"
#include "relationship/impressao/ImpressaoClientes.h"
#include "relationship/impressao/ImpressaoPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"

// The collection window settles an agreement's entry in "Baixa de
// Recebimentos" and offers the instalments' slips in "Impressão de
// Cobrança", opened on the agreement's launch so the clerk chooses how.
AcoesCobranca AcoesDaCobranca(Aplicacao &programa)
{
    // The actions capture programa by reference, so the Aplicacao must outlive every collection
    // window given them.
    AcoesCobranca acoes;
    acoes.abrirBaixa = [&programa](QWidget *pai, int idRecebimento) {
        TcadAssinantesBaixa::Baixar(*programa.dtmFiscaloria, idRecebimento, pai);
    };
    acoes.imprimirCobranca = [&programa](QWidget *pai, int idLancamento, const QString &tipoLancamento) {
        // The print window is modal and local. Its slip entries come from the agreement's launch
        // id and type rather than from the menu's entries.
        TfrmCobrancaImpressao janela(*programa.dtmSistema, *programa.dtmFiscaloria, pai);
        janela.Entradas = EntradasCobranca::DoLancamento(idLancamento, tipoLancamento);
        janela.exec();
    };
    return acoes;
}

void LigarCadastros(Aplicacao &app)
{
    // The lambdas copy this pointer, which stays valid as long as app, the owner of the main
    // window they are given to.
    Aplicacao *programa = &app;
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuClientes"), [programa](QWidget *pai) {
        // One client window at a time.
        if (TcadClientes *aberta = TcadClientes::Aberta()) {
            // While Aberta reports a window, using the item again only activates that window and
            // builds nothing.
            aberta->activateWindow();
            return;
        }
        TcadClientes janela(
            *programa->dtmSistema, *programa->dtmFiscaloria, *programa->dtmRelvanta, *programa->dtmMerka, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuPotenciais"), [programa](QWidget *pai) {
        // One prospect window at a time.
        if (TcadPotenciais *aberta = TcadPotenciais::Aberta()) {
            aberta->activateWindow();
            return;
        }
        TcadPotenciais janela(*programa->dtmSistema, *programa->dtmRelvanta, *programa->dtmFiscaloria, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuImportarPotenciais"), [programa](QWidget *pai) {
        // One import window at a time.
        if (TfrmPotenciaisImportar *aberta = TfrmPotenciaisImportar::Aberta()) {
            aberta->activateWindow();
            return;
        }
        TfrmPotenciaisImportar janela(*programa->dtmRelvanta, *programa->dtmFiscaloria, pai);
        janela.exec();
    });
    // The attendance and report windows have no single-window check, so each use opens a new modal
    // window.
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuAtendimentoClientes"), [programa](QWidget *pai) {
        TmovAtendimentoClientes janela(
            *programa->dtmSistema, *programa->dtmFiscaloria, *programa->dtmRelvanta, *programa->dtmMerka, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuAtendimentoPotenciais"), [programa](QWidget *pai) {
        TmovAtendimentoPotenciais janela(*programa->dtmSistema, *programa->dtmRelvanta, *programa->dtmFiscaloria, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuRelAtendimentoClientes"), [programa](QWidget *pai) {
        TrelAtendimentoClientes janela(*programa->dtmSistema, *programa->dtmRelvanta, *programa->dtmFiscaloria, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuRelAtendimentoPotenciais"), [programa](QWidget *pai) {
        TrelAtendimentoPotenciais janela(*programa->dtmSistema, *programa->dtmRelvanta, *programa->dtmFiscaloria, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuCobranca"), [programa](QWidget *pai) {
        TmovCobranca janela(
            *programa->dtmSistema, *programa->dtmRelvanta, *programa->dtmFiscaloria, AcoesDaCobranca(*programa), pai);
        janela.exec();
    });
    // The lists of "Relatórios": every client or prospect, as their windows
    // print them.
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuRelacaoClientes"), [programa](QWidget *pai) {
        Dataset *clientes = programa->dtmFiscaloria->tblClientes;
        // abriu records whether the table was inactive before the report ran. Only then is it
        // closed afterwards, so a table another window keeps open stays open.
        const bool abriu = !clientes->isActive();
        ImpressaoClientes(*programa->dtmFiscaloria, *programa->dtmRelvanta).Relacao(pai);
        if (abriu)
            clientes->close();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuRelacaoPotenciais"), [programa](QWidget *pai) {
        Dataset *potenciais = programa->dtmRelvanta->tblPotenciais;
        // Here the table is opened before the report runs. abriu is true only when the table was
        // inactive and the open succeeded, so a failed open leaves nothing to close.
        const bool abriu = !potenciais->isActive() && potenciais->open();
        ImpressaoPotenciais(*programa->dtmRelvanta).Relacao(pai);
        if (abriu)
            potenciais->close();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuImpressaoCobranca"), [programa](QWidget *pai) {
        TfrmCobrancaImpressao janela(*programa->dtmSistema, *programa->dtmFiscaloria, pai);
        // From the menu, the slip entries come from DoMenu instead of from one agreement's launch.
        janela.Entradas = TfrmCobrancaImpressao::DoMenu();
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuBaixaRecebimentos"), [programa](QWidget *pai) {
        TfrmRecebimentosAbertos janela(*programa->dtmFiscaloria, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuGerarRemessa"), [programa](QWidget *pai) {
        // The bank windows need only the system module.
        JanelaRemessaBancaria janela(*programa->dtmSistema, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuProcessarRetorno"), [programa](QWidget *pai) {
        JanelaRetornoBancario janela(*programa->dtmSistema, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuCobrancaBancaria"), [programa](QWidget *pai) {
        JanelaCobrancaBancaria janela(*programa->dtmSistema, pai);
        janela.exec();
    });
}
