/*
 * Prints the client list by exposing the given rows to the built-in list layout under the pipeline
 * name "Clientes" and showing the result in the company report viewer.
 */
#include "relationship/impressao/ImpressaoRelacaoClientes.h"

#include "data/Dataset.h"
#include "relationship/impressao/ModelosClientes.h"
#include "report/DatasetPipeline.h"
#include "report/Report.h"
#include "system/RelatorioEmpresa.h"

void ImprimirRelacaoClientes(TdtmSistema &sistema, const Dataset &clientes, QWidget *pai)
{
    DatasetPipeline linhas(clientes, QStringLiteral("Clientes"));
    Report relatorio(NomeRelacaoClientes);
    relatorio.layout() = ModelosClientes::Relacao();
    relatorio.addPipeline(&linhas);
    MostrarRelatorioEmpresa(sistema, relatorio, pai);
}
