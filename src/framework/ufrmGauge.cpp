#include "framework/ufrmGauge.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmGauge::TfrmGauge(QWidget *parent) : TmstMaster(QStringLiteral("frmGauge"), parent, false)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    lblMensagem = new QLabel(QStringLiteral("Aguarde, processando"), conteudo());
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setWordWrap(true);
    pbProgresso = new QProgressBar(conteudo());
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setTextVisible(false);
    pbProgresso->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
    pbProgresso->setValue(0);
    auto *layout = new QVBoxLayout(conteudo());
    layout->addWidget(lblMensagem);
    layout->addWidget(pbProgresso);
    stbStatus()->hide();
    setFixedSize(380, 90);
}

void TfrmGauge::start(const QString &text, int steps)
{
    lblMensagem->setText(text);
    pbProgresso->setRange(0, qMax(steps, 0));
    pbProgresso->setValue(0);
    show();
    mostrar();
}

void TfrmGauge::advance()
{
    pbProgresso->setValue(qMin(pbProgresso->value() + 1, pbProgresso->maximum()));
    mostrar();
}

void TfrmGauge::setText(const QString &text)
{
    lblMensagem->setText(text);
    mostrar();
}

void TfrmGauge::finish()
{
    close();
}

void TfrmGauge::mostrar()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
