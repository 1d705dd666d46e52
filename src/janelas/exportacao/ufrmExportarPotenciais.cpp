/*
 * Prospect export window: Exportacao gets a query callback that reads the open prospect window's
 * filters each time it runs, so filter changes made after this window opens still apply. With no
 * prospect window open, an empty FiltroPotenciais is used.
 */
#include "janelas/exportacao/ufrmExportarPotenciais.h"

#include "janelas/potenciais/PaginaSelecaoPotenciais.h"
#include "janelas/potenciais/ucadPotenciais.h"
#include "relationship/SelecaoPotenciais.h"

namespace {

// The filters of the prospect window; none when it is not open.
FiltroPotenciais filtroAberto()
{
    const TcadPotenciais *potenciais = TcadPotenciais::Aberta();
    return potenciais ? potenciais->pagSelecao->Filtro() : FiltroPotenciais {};
}

} // namespace

TfrmExportarPotenciais::TfrmExportarPotenciais(Connection &banco, QWidget *parent)
    : JanelaExportacao(QStringLiteral("frmExportarPotenciais"), QStringLiteral("Exportar Potenciais"),
        Exportacao(banco, QStringLiteral("potenciais"), QStringLiteral("Potenciais"),
            [](ConsultaExportacao::Tipo tipo, Dataset &destino) {
                return ConsultaExportacao::Potenciais(tipo, filtroAberto(), destino);
            }),
        parent)
{
}
