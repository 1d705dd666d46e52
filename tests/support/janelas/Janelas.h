#pragma once

class QWidget;

// Windows as a test opens them.
namespace Janelas {
// Shows the window and waits until it is active (a warning when the
// platform does not activate it: the test goes on with it shown).
void Mostrar(QWidget &janela);
} // namespace Janelas
