#pragma once

#include <QStringList>

class Connection;

// The tables and indexes of a new database, as kept in the program's
// resources (one script per subsystem, run in name order).
namespace EsquemaBanco {
QStringList Scripts();
// Runs every script; stops at the first error (reported on the connection).
bool Criar(Connection &conexao);
} // namespace EsquemaBanco
