#include "app/Inicializacao.h"
#include "app/InstanciaUnica.h"
#include "app/TerminoOrdenado.h"
#include "app/ufrmRelvanta.h"
#include "system/udtmSistema.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(TfrmRelvanta::TituloAplicacao);

    InstanciaUnica instancia;
    if (!instancia.Continuar())
        return 0;

    OpcoesSistema opcoes;
    opcoes.diretorioSistema = TdtmSistema::DiretorioExecutavel();
    opcoes.argumentos = QApplication::arguments().mid(1);
    const std::unique_ptr<Aplicacao> relvanta = IniciarAplicacao(opcoes);
    InstalarTerminoOrdenado();
    instancia.DefinirJanela(relvanta->frmRelvanta.get());
    // Maximised; without a window manager (a bare X server) the geometry
    // alone fills the screen.
    if (const QScreen *tela = QApplication::primaryScreen())
        relvanta->frmRelvanta->setGeometry(tela->availableGeometry());
    relvanta->frmRelvanta->showMaximized();
    return QApplication::exec();
}
