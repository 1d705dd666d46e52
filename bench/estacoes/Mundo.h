#pragma once

#include <QString>

// The office of the workstations benchmark: a company of some size
// (BancoRealista: clients with ledger accounts, ten receivables a client,
// the last three open) with what the workstations' work needs besides: a
// user per workstation, the bank account the open receivables' slips are
// printed for, the bank account that numbers the agreements' documents,
// the cash account whose receipt printer is a file, the collection
// situations, action and attendant.
namespace Mundo {

inline constexpr int Clientes = 5000;
inline constexpr int Potenciais = 2000;
inline constexpr int RecebimentosPorCliente = 10;
static_assert(Clientes * RecebimentosPorCliente == 50000, "the slips' receivables in Linhas");
inline constexpr int PrimeiroAberto = 8; // the instalment where each client's open ones begin
inline constexpr int PrimeiroUsuario = 100; // workstation n is user PrimeiroUsuario + n
inline constexpr int ContaBoletos = 500; // the open receivables' receiving account
inline constexpr int ContaBancoAcordos = 1; // numbers the agreements' documents
inline constexpr int ContaReceitaAcordo = 701;
inline constexpr int Acao = 30;
inline constexpr int Atendente = 10;
inline constexpr int SituacaoRetornar = 20;
inline constexpr int SituacaoConcluido = 21;

// Creates the database file (embedded: the caller's process must end
// before a server opens it), or only adds the rows above to an existing
// one of BancoRealista's making (of Clientes clients or more: the
// workstations work with the first Clientes). False, with the error on
// stderr, when it fails.
bool Criar(const QString &arquivo, int estacoes, const QString &impressoraRecibo, bool existente = false);

// The key of a client's receivable (instalment 1 .. RecebimentosPorCliente).
inline int Recebimento(int cliente, int parcela)
{
    return (cliente - 1) * RecebimentosPorCliente + parcela;
}

} // namespace Mundo
