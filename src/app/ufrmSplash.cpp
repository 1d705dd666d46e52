/*
 * A fixed 480×280 frameless dialog. paintEvent draws its gradient background and large title, and
 * the description and version labels are laid out below that title. MostrarSobre runs it modally
 * with its close timer started, and any mouse press accepts it.
 */
#include "app/ufrmSplash.h"

#include <InformacaoVersao.h>

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(480, 280);
    lblDescricao = new QLabel(QString::fromUtf8(InformacaoVersao::DescricaoArquivo), this);
    lblVersao = new QLabel(QStringLiteral("Versão %1").arg(QString::fromUtf8(InformacaoVersao::VersaoArquivo)), this);
    for (QLabel *l : { lblDescricao, lblVersao }) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }
    QFont fonte = lblDescricao->font();
    fonte.setPointSize(14);
    lblDescricao->setFont(fonte);
    auto *layout = new QVBoxLayout(this);
    // The stretches of 3 above and 1 below push the labels into the lower part, under the title
    // painted in the band from 40 pixels below the top to 140 above the bottom.
    layout->addStretch(3);
    layout->addWidget(lblDescricao);
    layout->addWidget(lblVersao);
    layout->addStretch(1);
    tmrFechar = new QTimer(this);
    tmrFechar->setSingleShot(true);
    tmrFechar->setInterval(TempoSobreMs);
    connect(tmrFechar, &QTimer::timeout, this, &QDialog::accept);
}

void TfrmSplash::MostrarSobre(QWidget *parent)
{
    TfrmSplash sobre(parent);
    // Only the about box starts the timer; the constructor leaves it stopped.
    sobre.tmrFechar->start();
    sobre.exec();
}

void TfrmSplash::mousePressEvent(QMouseEvent *)
{
    accept();
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, QColor(12, 34, 64));
    fundo.setColorAt(1, Qt::black);
    p.fillRect(rect(), fundo);
    QFont fonte = font();
    fonte.setPointSize(34);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(QColor(240, 190, 60));
    p.drawText(rect().adjusted(0, 40, 0, -140), Qt::AlignCenter, QStringLiteral("Relvanta"));
}
