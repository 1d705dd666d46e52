#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

class Connection;

// What a test reads back from the database it wrote through the program.
namespace Consulta {
// The first value of the one row a query returns; an invalid value when it
// returns none, the text "<erro>" when it fails (so no comparison passes).
QVariant Valor(Connection &banco, const QString &sql, const QVector<QVariant> &valores = {});
// How many rows of a table meet a condition written by the test.
int Contar(Connection &banco, const QString &tabela, const QString &condicao = QStringLiteral("1=1"));
// Writes a row into a table, the columns named by the keys; false (and a
// warning naming the table) when it fails.
bool Inserir(Connection &banco, const QString &tabela, const QVariantMap &valores);
} // namespace Consulta
