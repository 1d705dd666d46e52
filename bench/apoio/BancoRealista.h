#pragma once

#include <QString>

// A database as a company of some size holds it, for the benchmarks of the
// real windows: clients with their ledger accounts, prospects, and ten
// receivables a client (the first seven settled, the rest open), plus the
// accounts, receiving forms, settings and counters the windows need.
namespace BancoRealista {

struct Tamanho
{
    int clientes = 100000;
    int potenciais = 100000;
    int recebimentos = 1000000;
};

// Client n has the ledger account PrimeiraConta + n; its receivables are
// (n - 1) * per + 1 .. n * per.
inline constexpr int PrimeiraConta = 1000000;
inline constexpr int ContaReceita = 20;
inline constexpr int ContaCaixa = 30;

// Creates the database file with the whole schema and fills it; prints how
// long each part took.
bool Criar(const QString &arquivo, const Tamanho &tamanho);

} // namespace BancoRealista
