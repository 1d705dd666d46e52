#pragma once

class Connection;

// The indexes the name search of the client and prospect lists reads
// (UPPER(TX_NOME), for STARTING WITH). New databases have them; a database
// of the suite made before gets them at start-up, when it can: creating an
// index needs the table to itself, so while other workstations are using
// it the start goes on without (the search is then only slower) and a
// later start tries again.
namespace IndicesNome {
void Criar(Connection &conexao);
} // namespace IndicesNome
