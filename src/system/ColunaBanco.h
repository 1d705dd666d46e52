#pragma once

#include <QString>

class Connection;

// Whether the database's table has the column: columns this program added
// to its own tables are missing from databases made before them, and are
// then read as their defaults.
bool ColunaExiste(Connection &conexao, const QString &tabela, const QString &coluna);
