#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class Connection;

// Reads and writes of the billing rules that the connection's one-row
// calls do not cover.
namespace Consultas {

// Runs an UPDATE or INSERT ... RETURNING and gives its returned values
// (nulls when no row was changed); empty, with *ok false, when it failed.
QVector<QVariant> Devolvendo(
    Connection &conexao, const QString &sql, const QVector<QVariant> &valores, bool *ok = nullptr);

// Every row of a query (bound values), for reads of many rows.
QVector<QVector<QVariant>> Linhas(Connection &conexao, const QString &sql, const QVector<QVariant> &valores = {});

} // namespace Consultas
