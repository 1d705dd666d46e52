/*
 * Client export window: Exportacao gets a query callback that reads the open client window's
 * filters each time it runs, so filter changes made after this window opens still apply. With no
 * client window open, an empty FiltroClientes is used.
 */
#include "janelas/exportacao/ufrmExportarClientes.h"

#include "finance/SelecaoClientes.h"
#include "janelas/clientes/PaginaSelecaoClientes.h"
#include "janelas/clientes/ucadClientes.h"

namespace {

// The filters of the client window; none when it is not open.
FiltroClientes filtroAberto()
{
    const TcadClientes *clientes = TcadClientes::Aberta();
    return clientes ? clientes->pagSelecao->Filtro() : FiltroClientes {};
}

} // namespace

TfrmExportarClientes::TfrmExportarClientes(Connection &banco, QWidget *parent)
    : JanelaExportacao(QStringLiteral("frmExportarClientes"), QStringLiteral("Exportar Cadastro Excel"),
        Exportacao(banco, QStringLiteral("clientes"), QStringLiteral("Clientes"),
            [](ConsultaExportacao::Tipo tipo, Dataset &destino) {
                return ConsultaExportacao::Clientes(tipo, filtroAberto(), destino);
            }),
        parent)
{
}
