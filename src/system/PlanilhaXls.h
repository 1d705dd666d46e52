#pragma once

#include "system/Planilha.h"

// Reads the first sheet of a binary Excel workbook (".xls", BIFF8) with
// libfreexl: texts, numbers, dates, date-times and times. Formula cells come
// back empty (the library does not give their results).
namespace PlanilhaXls {
Planilha ler(const QString &caminho);
} // namespace PlanilhaXls
