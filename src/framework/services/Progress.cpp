/*
 * Shows a modal QProgressDialog that has no cancel button. It is created by start, moved by
 * advance, relabelled by setText and destroyed by finish.
 */
#include "framework/services/Progress.h"

#include <QApplication>
#include <QProgressDialog>

WidgetProgress::WidgetProgress() = default;

WidgetProgress::~WidgetProgress() = default;

void WidgetProgress::start(const QString &text, int steps)
{
    // Without a QApplication no window is made, and advance and setText then do nothing.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    m_dialog = std::make_unique<QProgressDialog>(text, QString(), 0, steps);
    m_dialog->setWindowTitle(QApplication::applicationName());
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setCancelButton(nullptr);
    m_dialog->setMinimumDuration(0);
    // The dialog appears immediately and stays open at its maximum until finish is called.
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);
    m_dialog->show();
    // Processing events lets the window repaint while the caller is busy. User input is left
    // queued, so clicks cannot start other work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WidgetProgress::advance()
{
    if (!m_dialog)
        return;
    m_dialog->setValue(m_dialog->value() + 1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WidgetProgress::setText(const QString &text)
{
    if (!m_dialog)
        return;
    m_dialog->setLabelText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WidgetProgress::finish()
{
    m_dialog.reset();
}
