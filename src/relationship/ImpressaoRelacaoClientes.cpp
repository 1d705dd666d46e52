#include "relationship/ImpressaoRelacaoClientes.h"

#include "data/Dataset.h"
#include "framework/report/DatasetPipeline.h"
#include "framework/report/Report.h"
#include "relationship/ModelosClientes.h"
#include "system/RelatorioEmpresa.h"

void ImprimirRelacaoClientes(TdtmSistema &sistema, const Dataset &clientes, QWidget *pai)
{
    DatasetPipeline linhas(clientes, QStringLiteral("Clientes"));
    Report relatorio(NomeRelacaoClientes);
    relatorio.layout() = ModelosClientes::Relacao();
    relatorio.addPipeline(&linhas);
    MostrarRelatorioEmpresa(sistema, relatorio, pai);
}
