#pragma once

#include "system/planilhas/Planilha.h"

// Reads the first sheet of a binary Excel workbook (".xls", BIFF8) with
// libfreexl: texts, numbers, dates, date-times and times. Formula cells come
// back empty (the library does not give their results). The library runs in
// a child process (relvanta-leitor-xls) with memory and time limits, the
// cells coming back through a pipe: a fault of the library on a crafted
// file, or a limit passed, ends that process and the reading is refused
// ("Não foi possível ler a planilha: ..."), never the program.
namespace PlanilhaXls {
Planilha ler(const QString &caminho, const Planilha::Limites &limites = {});
// The reader program: $RELVANTA_LEITOR_XLS, else the one beside the
// executable, else the one of the build.
QString leitor();
} // namespace PlanilhaXls
