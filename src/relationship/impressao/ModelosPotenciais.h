#pragma once

#include "report/ReportTemplate.h"

// The built-in layouts of the prospect prints (stored under their names in
// SIS_RELATORIOS at first use). They read "Empresa" and "Sistema" and:
// - the list, "Potenciais": every prospect listed, A4 landscape;
// - the record sheet, "Potencial" (the current prospect), "Contatos" (its
//   contacts) and "Historico" (its history rows to print), A4 portrait;
// - the mailing labels, "Etiquetas": the sheet of EtiquetasMalaDireta.
namespace ModelosPotenciais {

ReportTemplate Relacao();
ReportTemplate Ficha();
ReportTemplate Etiquetas();

inline constexpr int EtiquetasPorFolha = 30; // EtiquetasMalaDireta::PorFolha

} // namespace ModelosPotenciais
