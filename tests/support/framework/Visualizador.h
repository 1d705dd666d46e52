#pragma once

#include "support/framework/ModalScript.h"

#include <functional>

class TfrmVisualizarRelatorio;

// The report viewer as a test meets it: a modal window that lays its pages
// out after it opens and refuses to close meanwhile.
namespace Visualizador {
// Runs the action once the viewer's pages are shown (at once when they are).
void QuandoExibido(TfrmVisualizarRelatorio *v, const std::function<void()> &acao);
// A step of a modal script for the viewer: once its pages are shown, lido
// runs on it and the viewer closes. Another window is closed untouched.
ModalScript::Step Ler(const std::function<void(TfrmVisualizarRelatorio &)> &lido);
// The step that tells how many pages the viewer shows.
ModalScript::Step ContarPaginas(int &paginas);
} // namespace Visualizador
