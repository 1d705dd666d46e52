/*
 * Shows a window and waits for the platform to activate it before the test acts on it.
 */
#include "support/janelas/Janelas.h"

#include <QTest>
#include <QWidget>

namespace Janelas {

void Mostrar(QWidget &janela)
{
    janela.show();
    if (!QTest::qWaitForWindowActive(&janela))
        qWarning("janela não ativada");
}

} // namespace Janelas
