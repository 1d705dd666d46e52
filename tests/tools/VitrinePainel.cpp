// The main window's collections dashboard as a picture: over PainelFixture
// (seen on 31/01/2024), or over a large database given (seen on 14/12/2026,
// as bench_painel sees it; use a copy). vitrine_painel <folder> [db]. Run it
// under a display (Xvfb and a window manager, see the README): the window
// is shown maximized, saved as painel.png and, with VITRINE_ESPERAR=1, kept
// open a while for `import -window root`.
#include "billing/painel/CalculoPainel.h"
#include "janelas/painel/ControlePainel.h"
#include "janelas/painel/PainelPrincipal.h"

#include "support/data/PainelFixture.h"
#include "support/system/SistemaTeste.h"
#include "tools/Vitrine.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString pasta = Vitrine::Pasta(argc, argv);
    SistemaTeste teste;
    const bool grande = argc > 2;
    if (grande) {
        teste.programa.write(
            "sistema.ini", "[Dados]\r\nDir=" + QByteArray(argv[2]) + "\r\n[Sistema]\r\nAjustarDataHora=0\r\n");
        teste.iniciar();
        teste.services.clock->current = QDateTime(QDate(2026, 12, 14), QTime(14, 32));
    } else {
        teste.iniciarVazio();
        if (!PainelFixture::Criar(teste.sistema->IBODatabase))
            qWarning("a carga falhou");
    }
    TdtmSistema &sistema = *teste.sistema;
    sistema.IdUsuarioAtual = 1;
    sistema.IdFuncionarioAtual = grande ? 3 : 12;
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Relvanta - Comércio Ávila"));
    for (const char *menu : { "&Cadastro", "Movimento", "Co&brança", "Relatórios", "Ferramentas", "Ajuda" })
        janela.menuBar()->addMenu(QString::fromUtf8(menu));
    janela.statusBar()->showMessage(QStringLiteral("Usuário: Master"));
    auto *controle = new ControlePainel(sistema, {}, &janela);
    janela.setCentralWidget(controle->painel());
    janela.showMaximized();
    QSignalSpy calculado(&controle->calculo(), &CalculoPainel::Calculado);
    controle->Atualizar();
    if (!calculado.wait(120000))
        qWarning("o painel não foi calculado");
    Vitrine::Salvar(&janela, pasta, QStringLiteral("painel"));
    if (qEnvironmentVariableIsSet("VITRINE_ESPERAR"))
        QTest::qWait(20000);
    return 0;
}
