#pragma once

struct Aplicacao;

// Puts the collections dashboard in the main window's centre, unless
// sistema.ini turns it off (the company's logo then stays): its bars open
// "Cobrança Telefônica" on their range, its rows "Atendimento a Clientes" on
// the attendant's pending follow-ups, and it is computed again after each
// login and when a window that changes money closes.
void LigarPainel(Aplicacao &app);
