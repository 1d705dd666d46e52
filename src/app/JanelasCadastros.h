#pragma once

#include "billing/cobranca/AcoesCobranca.h"

struct Aplicacao;

// What the collection window opens itself (settling an agreement's entry,
// its slips), wherever it is opened from.
AcoesCobranca AcoesDaCobranca(Aplicacao &programa);

// Gives the main window's business registries their windows: "Clientes" and
// "Potenciais" (menu items and toolbar buttons), the attendance windows
// (the "Atendimento" toolbar button follows "Atendimento a Potenciais") and
// the attendance reports, the telephone collection window and "Importar
// Potenciais".
void LigarCadastros(Aplicacao &app);
