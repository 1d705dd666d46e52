#include "app/ufrmRelvanta.h"

#include "system/udtmSistema.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

TfrmRelvanta::TfrmRelvanta(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmRelvanta"));
    if (dtmSistema())
        dtmSistema()->ModuloAtual = ModuloRelvanta;
    setWindowTitle(QApplication::applicationName());
    auto *banco = new QLabel(dtmSistema() ? dtmSistema()->CaminhoBanco : QString(), this);
    statusBar()->addWidget(banco);
    resize(1024, 720);
}
