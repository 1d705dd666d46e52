#pragma once

class Connection;

// The indexes the name search of the client and prospect lists reads
// (UPPER(TX_NOME), for STARTING WITH) and those that read the lists' name
// order backwards (going to the last row). New databases have them; a database
// of the suite made before gets them at start-up, when it can
// (IndiceFaltante: only while no other workstation is connected; the search
// is otherwise only slower, and a later start tries again).
namespace IndicesNome {
void Criar(Connection &conexao);
} // namespace IndicesNome
