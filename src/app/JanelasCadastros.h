#pragma once

struct Aplicacao;

// Gives the main window's business registries their windows: "Clientes"
// (menu item and toolbar button).
void LigarCadastros(Aplicacao &app);
