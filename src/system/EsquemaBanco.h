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
} // namespace EsquemaBanco
