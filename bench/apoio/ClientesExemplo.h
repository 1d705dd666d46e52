#pragma once

#include <QString>

class Connection;

// The clients of the benchmarks: a database of the program's schema filled
// with clients as the registry holds them.
namespace ClientesExemplo {
// Inserts clients with ids 1..linhas into FSC_CLIENTES (always the same ones).
bool preencher(Connection &conexao, int linhas);
// The same for another registry of people (the prospects of CRM_POTENCIAIS):
// the key column and the code column (unique) take the id.
bool preencher(Connection &conexao, int linhas, const QString &tabela, const QString &chave, const QString &codigo);
} // namespace ClientesExemplo
