#pragma once

#include <QString>

class Connection;

// Indexes that statements run at every start need, in databases made before
// the schema had them (the suite's databases): created at start-up where
// missing, but never at the cost of the start. Only while no other
// workstation is connected (building an index on a table others are writing
// would make them, or the start, wait), in a transaction that does not wait
// for locks, and quietly: a database that refuses (a table or column of
// another product missing, metadata in use) simply goes on without the
// index, and the next start tries again.
namespace IndiceFaltante {

bool Existe(Connection &conexao, const QString &nome);
// Attachments to the database other than this one (other workstations,
// other programs of the suite).
bool OutrosConectados(Connection &conexao);
// The index "nome" made by "ddl" (a CREATE INDEX of that name) when it is
// missing and nobody else is connected. True when it exists afterwards.
bool Garantir(Connection &conexao, const QString &nome, const QString &ddl);

} // namespace IndiceFaltante
