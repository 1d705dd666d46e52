#pragma once

struct Aplicacao;

// Gives the main window's business registries their windows: "Clientes" and
// "Potenciais" (menu items and toolbar buttons).
void LigarCadastros(Aplicacao &app);
