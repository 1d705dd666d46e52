#pragma once

class Connection;

// The clients of the benchmarks: a database of the program's schema filled
// with clients as the registry holds them.
namespace ClientesExemplo {
// Inserts clients with ids 1..linhas into FSC_CLIENTES (always the same ones).
// With a first account, client n gets the ledger account primeiraConta + n
// (ID_PLANOCONTA); the accounts themselves are the caller's.
bool preencher(Connection &conexao, int linhas, int primeiraConta = 0);
// Inserts prospects with ids 1..linhas into CRM_POTENCIAIS, filled the same
// way (active, with their codes).
bool preencherPotenciais(Connection &conexao, int linhas);
} // namespace ClientesExemplo
