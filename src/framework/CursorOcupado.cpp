/*
 * Sets the wait override cursor on construction and restores it on destruction. Both happen only
 * when the running application is a GUI one, so every set is paired with a restore.
 */
#include "framework/CursorOcupado.h"

#include <QCursor>
#include <QGuiApplication>

CursorOcupado::CursorOcupado()
    : m_ativo(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
{
    if (m_ativo)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CursorOcupado::~CursorOcupado()
{
    if (m_ativo)
        QGuiApplication::restoreOverrideCursor();
}
