#pragma once

#include "report/ReportTemplate.h"

// The built-in layouts of the client prints (stored under their names in
// SIS_RELATORIOS at first use). They read "Empresa" and "Sistema" and:
// - the list, "Clientes": every loaded client, A4 landscape;
// - "Ficha Cadastral de Cliente": "Cliente" (the current client),
//   "Contatos" and "Historico" (its history rows to print);
// - "Ficha Financeira de Cliente": "Cliente" and "Recebimentos";
// - "Ficha de Cliente": "Cliente", "Comerciais", "Bancos" and "Movimento"
//   (the sales movement, with its totals);
// - the mailing labels: the sheet of EtiquetasMalaDireta.
namespace ModelosClientes {

ReportTemplate Relacao();
ReportTemplate FichaCadastral();
ReportTemplate FichaFinanceira();
ReportTemplate Ficha();

} // namespace ModelosClientes
