/*
 * Helps tests wait for the report viewer to show its pages before reading it or closing it.
 */
#include "support/framework/Visualizador.h"

#include "framework/ReportPreview.h"
#include "framework/ufrmVisualizarRelatorio.h"

namespace Visualizador {

void QuandoExibido(TfrmVisualizarRelatorio *v, const std::function<void()> &acao)
{
    // Triggers tmrShowTimer directly. If that leaves the pages shown, the action runs at once.
    // Otherwise it is queued on RelatorioExibido, so it runs later from the event loop.
    v->tmrShowTimer();
    if (v->Exibido())
        acao();
    else
        QObject::connect(v, &TfrmVisualizarRelatorio::RelatorioExibido, v, acao, Qt::QueuedConnection);
}

ModalScript::Step Ler(const std::function<void(TfrmVisualizarRelatorio &)> &lido)
{
    return [lido](QWidget *janela) {
        auto *v = qobject_cast<TfrmVisualizarRelatorio *>(janela);
        // A window that is not the viewer still uses up this step, but it is only closed.
        if (!v) {
            janela->close();
            return;
        }
        QuandoExibido(v, [lido, v] {
            lido(*v);
            v->close();
        });
    };
}

ModalScript::Step ContarPaginas(int &paginas)
{
    return Ler([&paginas](TfrmVisualizarRelatorio &v) { paginas = v.ppViewer->pageCount(); });
}

} // namespace Visualizador
