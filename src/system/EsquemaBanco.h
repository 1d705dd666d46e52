#pragma once

#include <QStringList>

#include <functional>

class Connection;

// The tables and indexes of a new database, as kept in the program's
// resources (one script per subsystem, run in name order).
namespace EsquemaBanco {
QStringList Scripts();
// Runs every script; stops at the first error (reported on the connection).
// aposScript runs after each script that succeeded.
bool Criar(Connection &conexao, const std::function<void()> &aposScript = {});
// Whether the database has the table.
bool TemTabela(Connection &conexao, const QString &tabela);
// A table the program added after databases were made: created, with its
// indexes, from the scripts when the database lacks it. True when the table
// is there afterwards.
bool GarantirTabela(Connection &conexao, const QString &tabela);
} // namespace EsquemaBanco
