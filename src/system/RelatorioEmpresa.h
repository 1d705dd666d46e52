#pragma once

class QWidget;
class Report;
class TdtmSistema;

// Shows a report in the report viewer with the company row ("Empresa") and
// the system settings ("Sistema") among its pipelines; the company table is
// opened for the report when it was closed, and closed again afterwards.
void MostrarRelatorioEmpresa(TdtmSistema &sistema, Report &relatorio, QWidget *pai = nullptr);
