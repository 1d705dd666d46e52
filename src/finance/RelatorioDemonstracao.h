#pragma once

#include "report/ReportTemplate.h"

#include <QString>

class QWidget;
class TdtmSistema;

// A list of the company's clients printed through the viewer: the company
// row ("Empresa"), the rows of FSC_CLIENTES ("Clientes") and the program's
// data ("Sistema"), on an A4 layout stored as NomeRelatorioDemonstracao.
inline const QString NomeRelatorioDemonstracao = QStringLiteral("Relação de Clientes (demonstração)");
ReportTemplate ModeloRelatorioDemonstracao();
void MostrarRelatorioDemonstracao(TdtmSistema &sistema, QWidget *pai = nullptr);
