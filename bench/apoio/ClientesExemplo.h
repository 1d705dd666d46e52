#pragma once

class Connection;

// The clients of the benchmarks: a database of the program's schema filled
// with clients as the registry holds them.
namespace ClientesExemplo {
// Inserts clients with ids 1..linhas into FSC_CLIENTES (always the same ones).
bool preencher(Connection &conexao, int linhas);
} // namespace ClientesExemplo
