#pragma once

#include <QString>

class Connection;

// A small collection world on a real database, seen on 31/01/2024 (the
// fake clock's day):
//   settings: interest 0,33 % a day, fine 2 %;
//   clients (key, code, name, city, person type, ledger account):
//     1 "1234" Carlos, Campinas, F, 501;  2 "2001" Alice, Santos, J, 502;
//     3 "3001" Bruno, Campinas, F, 503;   4 "ABC" Daniela, Campinas, F, 504;
//     5 "5001" Eva, Campinas, F, 505 (nothing open);
//   open receivables (key, client, due, value):
//     1001 Carlos 01/01/2024 100,00; 1002 Carlos 21/01/2024 200,00;
//     1003 Carlos 15/02/2024 50,00 (to fall due);
//     1011 Alice 01/12/2023 400,00; 1012 Alice 26/01/2024 300,00;
//     1021 Bruno 11/01/2024 1.000,00; 1031 Daniela 16/01/2024 80,00;
//   not open: 1022 Bruno 05/01/2024 500,00 closed by an agreement ('X');
//     1041 Eva 10/01/2024 70,00 received;
//   bank accounts: 1 "Banco Teste" (ledger 601) numbering its documents
//     ('A', last "00041", slip fee 2,50); 2 "Carteira" ('M');
//   revenue account 701 "Acordo";
//   situations 20 Retornar, 21 Concluído; action 30 Ligação; attendant 10 Ana;
//   follow-ups (key, client, day, situation): 201 Carlos 05/02/2024 Retornar,
//     202 Alice 10/01/2024 Concluído, 203 Bruno 20/02/2024 Retornar.
namespace CobrancaFixture {

bool Criar(Connection &banco);

} // namespace CobrancaFixture
