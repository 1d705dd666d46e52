/*
 * Holds the helpers shared by the base windows, and the plain base window. That window stacks a
 * content widget over a status bar with no margins, installs the key filter and an empty
 * activation handler, and clears any wait cursor when closed.
 */
#include "framework/umstMaster.h"

#include "framework/AtivacaoJanela.h"
#include "framework/FormKeyFilter.h"
#include "framework/WindowContext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

void Formulario::Marcar(const QString &nome)
{
    if (WindowContext *contexto = WindowContext::current())
        contexto->setCurrentForm(nome);
}

void Formulario::Centralizar(QWidget *janela)
{
    // The window's local centre is moved onto the available area's centre. For example, a 400x300
    // window has centre (199, 149); on an area centred at (960, 520) it moves to (761, 371).
    if (const QScreen *tela = janela->screen())
        janela->move(tela->availableGeometry().center() - janela->rect().center());
}

void Formulario::CursorNormal()
{
    // Override cursors stack, so the loop pops all of them; one call undoes any number of
    // CursorEspera calls.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void Formulario::CursorEspera()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TmstMaster::TmstMaster(const QString &nome, QWidget *parent, bool marcarFormulario)
    : QDialog(parent)
{
    setObjectName(nome);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_conteudo = new QWidget(this);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stbStatus"));
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_conteudo, 1);
    layout->addWidget(m_status);
    new FormKeyFilter(this, true);
    new AtivacaoJanela(this, [] {});
    if (marcarFormulario)
        Formulario::Marcar(nome);
}

void TmstMaster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Formulario::Centralizar(this);
}

void TmstMaster::keyPressEvent(QKeyEvent *event)
{
    // Esc is swallowed here so that QDialog does not reject the window on its own.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TmstMaster::closeEvent(QCloseEvent *event)
{
    Formulario::CursorNormal();
    QDialog::closeEvent(event);
}
