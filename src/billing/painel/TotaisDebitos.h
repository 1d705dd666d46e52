#pragma once

#include <QDateTime>
#include <QString>

class Connection;

// The clients' open debts summed per due date, kept in CRM_PAINEL_DEBITOS
// by two triggers, so the dashboard reads a few thousand rows instead of
// every open receivable of the company:
// - CRM_PAINEL_RECEBIMENTOS, on FSC_RECEBIMENTOS: a receivable that becomes
//   an open debt of a client (SelecaoDevedores::DebitoAberto) adds a row
//   (+1, +value) on its due date; one that stops being one (settled,
//   closed by an agreement, deleted, its value, due date or account
//   changed) adds the opposite row. Whoever writes the receivable, this
//   program or another of the suite, the totals follow.
// - CRM_PAINEL_CLIENTES, on FSC_CLIENTES: an account that becomes a
//   client's brings its open debts in, one that stops being any client's
//   takes them out.
// Rows are only inserted, so workstations never wait on each other for
// them; Consolidar folds them into one row a date now and then. Values are
// whole cents (exact in a DOUBLE PRECISION column up to 2^53).
//
// The totals are used only when both triggers are active and the totals
// were built from the receivables (Montar, marked in CRM_PAINEL_MONTAGEM in
// the same snapshot). A trigger missing or made inactive loses the mark,
// and the dashboard sums the receivables themselves until it is back.
namespace TotaisDebitos {

enum class Estado { SemGatilhos, Prontos, PorMontar };

// Creates the tables and the triggers where missing, only while no other
// workstation is connected (as missing indexes are made). Quiet: a
// database that refuses goes on without them. True when both triggers
// exist afterwards.
bool Garantir(Connection &conexao);

// Whether the kept totals can be read. Drops the mark when a trigger is
// missing or inactive.
Estado Verificar(Connection &conexao);

// Rebuilds the totals from the receivables in one snapshot: the rows of
// changes committed before it are replaced, those committed after it stay
// on top. False when the database refused (another workstation building
// at the same moment, say): nothing changed.
bool Montar(Connection &conexao, const QDateTime &agora);

// Folds the rows into one a due date (none for a date summing to zero), in
// one snapshot. False when refused (another workstation folding).
bool Consolidar(Connection &conexao);

// Whether folding is due, the totals having read linhas rows over datas
// due dates.
bool PrecisaConsolidar(int linhas, int datas);

} // namespace TotaisDebitos
