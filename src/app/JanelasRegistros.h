#pragma once

struct Aplicacao;

// Gives each registry item of the main window's "Cadastro" menu its list
// window (menu item "mnu" + the class without "Tcad"), over the program's
// modules, and "Configuração" its settings window.
void LigarRegistros(Aplicacao &app);
