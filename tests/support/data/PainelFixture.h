#pragma once

class Connection;

// CobrancaFixture's debtors (seen on 31/01/2024) with what the collections
// dashboard counts, and rows it must not count:
//   receivables overdue 42 and 60 days (31-60), 61 (61-90), 152 (91-180),
//     181 and 336 (> 180); falling due today, in 7, 8, 30 and 31 days;
//     settled (two forms this month: 1 "Dinheiro" 60,00, 2 "Cheque" 40,00),
//     closed 'X', simulated 'S', of a ledger account of no client;
//   agreements: Daniela's of 10/01 (kept: two received on their day, one to
//     fall due), Eva's of December (one received late, one open after its
//     day, one to fall due), Bruno's of 30/01 (one due today, one ahead),
//     Carlos's of November (one received on its day, one open after it),
//     Alice's closed 'X' and a simulation;
//   follow-ups (attendants 10 Ana, 11 Beto, 12 Caio): pending today Ana
//     (Carlos), Caio (Daniela) and nobody (Bruno); pending overdue Ana and
//     Caio (both Alice); others picked up or ahead.
namespace PainelFixture {

bool Criar(Connection &banco);

} // namespace PainelFixture
