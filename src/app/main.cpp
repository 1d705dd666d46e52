/*
 * Starts the program. With "--criar-banco <path>" it only creates that database, offscreen unless
 * a platform is set. Otherwise it keeps one instance, builds the application from the station's
 * configuration folder, installs the ordered ending and shows the main window maximised.
 */
#include "app/CriacaoBancoLinhaComando.h"
#include "app/Inicializacao.h"
#include "app/InstanciaUnica.h"
#include "app/TerminoOrdenado.h"
#include "app/ufrmRelvanta.h"
#include "system/udtmSistema.h"
#include "system/ufrmConfiguracaoInicial.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

int main(int argc, char *argv[])
{
    // Exactly two arguments are needed, so "--criar-banco" with no path or with extra arguments
    // falls through to the normal start.
    const bool criarBanco = argc == 3 && qstrcmp(argv[1], "--criar-banco") == 0;
    // The platform has to be set before QApplication is built, because it is chosen at
    // construction; a platform the environment already sets is kept.
    if (criarBanco && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (criarBanco)
        return CriarBancoLinhaComando(QString::fromLocal8Bit(argv[2]));
    QApplication::setApplicationName(TfrmRelvanta::TituloAplicacao);
    // The installed program's icon and desktop entry (hicolor theme).
    QApplication::setDesktopFileName(QStringLiteral("br.com.quorvant.Relvanta"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("br.com.quorvant.Relvanta")));

    InstanciaUnica instancia;
    if (!instancia.Continuar())
        return 0;

    OpcoesSistema opcoes;
    opcoes.argumentos = QApplication::arguments().mid(1);
    opcoes.diretorioSistema = PastaConfiguracaoEstacao(TdtmSistema::DiretorioExecutavel(), opcoes.argumentos);
    const std::unique_ptr<Aplicacao> relvanta = IniciarAplicacao(opcoes);
    // Called only after IniciarAplicacao has opened the first connection, so these handlers
    // replace the engine's.
    InstalarTerminoOrdenado();
    instancia.DefinirJanela(relvanta->frmRelvanta.get());
    // Maximised; without a window manager (a bare X server) the geometry
    // alone fills the screen.
    if (const QScreen *tela = QApplication::primaryScreen())
        relvanta->frmRelvanta->setGeometry(tela->availableGeometry());
    relvanta->frmRelvanta->showMaximized();
    return QApplication::exec();
}
