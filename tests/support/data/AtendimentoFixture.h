#pragma once

#include <QString>

class Connection;

// A small attendance world on a real database, the same for clients and
// prospects (parents 1 to 4 of either kind):
//   attendants (function 5): 10 Ana, 11 Beto (active), 12 Caio (inactive);
//   situations: 20 Retornar, 21 Concluído, 22 Aguardando;
//   actions: 30 Ligação, 31 Visita;
//   clients 1 Carlos, 2 Alice, 3 Bruno, 4 Daniela;
//   prospects 1 Pedro, 2 Olga, 3 Nina, 4 Mário;
//   history of each kind (parent, day, action, attendant, situation):
//     101 (1, 01/03/2024, Ligação, Ana, Concluído)
//     102 (1, 10/03/2024 14:30, Ligação, Ana, Retornar)
//     103 (2, 15/02/2024, Visita, Beto, Retornar)
//     104 (2, 20/03/2024, Ligação, Ana, Retornar)
//     105 (3, 01/02/2024, Ligação, Beto, Concluído)
//     106 (3, 05/04/2024, nothing chosen)
//     107 (none, 05/03/2024, Ligação, Ana, Retornar): a row left without
//         its record, which must neither show nor hide anything
// Parent 4 has no history.
namespace AtendimentoFixture {

bool Criar(Connection &banco);
// The name of a parent of the kind ("Carlos" for client 1).
QString Nome(bool potenciais, int id);

} // namespace AtendimentoFixture
