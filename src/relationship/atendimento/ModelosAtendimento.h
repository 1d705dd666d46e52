#pragma once

#include "report/ReportTemplate.h"

struct TipoAtendimento;

// The built-in layouts of the attendance reports (A4 portrait). They read
// "Empresa", "Filtro" (TX_TITULO, TX_PERIODO) and "Atendimento", the rows
// of ConsultaAtendimento ordered for them:
// - Sintetico: one line per action, situation and attendant with its count,
//   a total per action and the overall total;
// - Analitico: per action its rows (situation, attendant, record, date),
//   the action's total and the overall total.
namespace ModelosAtendimento {

ReportTemplate Sintetico(const TipoAtendimento &tipo);
ReportTemplate Analitico(const TipoAtendimento &tipo);

} // namespace ModelosAtendimento
