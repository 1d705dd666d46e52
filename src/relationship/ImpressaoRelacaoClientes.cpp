/*
 * Prints the given client rows with the RelacaoClientes layout. The company and system pipelines
 * feed it, and the rows go through a pipeline named "Clientes"; the report is then shown parented
 * to pai.
 */
#include "relationship/ImpressaoRelacaoClientes.h"

#include "data/Dataset.h"
#include "framework/report/DatasetPipeline.h"
#include "framework/report/Report.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "relationship/ModelosAtendimento.h"
#include "system/udtmSistema.h"

void ImprimirRelacaoClientes(TdtmSistema &sistema, const Dataset &clientes, QWidget *pai)
{
    // The company table is opened only when it was closed, and closed again afterwards only in
    // that case, so a table the caller had open stays open. A failed open leaves abriuEmpresa
    // false.
    const bool abriuEmpresa = !sistema.tblEmpresa->isActive() && sistema.tblEmpresa->open();
    DatasetPipeline linhas(clientes, QStringLiteral("Clientes"));
    Report relatorio(NomeRelacaoClientes);
    relatorio.layout() = ModelosAtendimento::RelacaoClientes();
    relatorio.addPipeline(sistema.pplEmpresa.get());
    relatorio.addPipeline(sistema.pplSistema.get());
    relatorio.addPipeline(&linhas);
    MostrarRelatorio(relatorio, pai);
    if (abriuEmpresa)
        sistema.tblEmpresa->close();
}
