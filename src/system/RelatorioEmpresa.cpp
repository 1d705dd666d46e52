/*
 * Adds the company and system pipelines, shows the report, and closes the company table only when
 * this call opened it.
 */
#include "system/RelatorioEmpresa.h"

#include "data/Dataset.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "report/Report.h"
#include "system/udtmSistema.h"

void MostrarRelatorioEmpresa(TdtmSistema &sistema, Report &relatorio, QWidget *pai)
{
    // False when the table was already open or failed to open.
    const bool abriuEmpresa = !sistema.tblEmpresa->isActive() && sistema.tblEmpresa->open();
    relatorio.addPipeline(sistema.pplEmpresa.get());
    relatorio.addPipeline(sistema.pplSistema.get());
    MostrarRelatorio(relatorio, pai);
    if (abriuEmpresa)
        sistema.tblEmpresa->close();
}
