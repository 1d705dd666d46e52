#pragma once

struct Aplicacao;

// Gives the main window's business registries their windows: "Clientes" and
// "Potenciais" (menu items and toolbar buttons), the attendance windows
// (the "Atendimento" toolbar button follows "Atendimento a Potenciais") and
// the attendance reports.
void LigarCadastros(Aplicacao &app);
