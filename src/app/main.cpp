#include "app/Inicializacao.h"
#include "app/ufrmRelvanta.h"
#include "system/udtmSistema.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Relvanta"));

    const std::unique_ptr<Aplicacao> relvanta =
        IniciarAplicacao(TdtmSistema::DiretorioExecutavel(), QApplication::arguments().mid(1));
    relvanta->frmRelvanta->showMaximized();
    return QApplication::exec();
}
