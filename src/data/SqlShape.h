#pragma once

#include <QString>

// Queries built around a dataset's own query, which stays a derived table
// (the database folds it into the outer query, so its indexes still serve).
// Only the program's own statement and the column names the database gives
// for it are joined into the text; every value (the query's parameters, keys,
// typed text) is a bound parameter.
namespace SqlShape {

// The query without its last ORDER BY when that ends it (outside brackets,
// quotes and comments); the query as it is otherwise.
QString withoutFinalOrder(const QString &sql);
// The key column of the query's rows, in the query's order.
QString keysOf(const QString &sql, const QString &key);
// The query's rows whose key is one of count positional parameters, after
// the query's own parameters.
QString rowsByKeys(const QString &sql, const QString &key, int count);
// The keys of the last count rows of the query, the last first: its final
// ORDER BY turned the other way (so an index in the other direction serves
// it); empty when the query does not end in an ORDER BY.
QString lastKeys(const QString &sql, const QString &key, int count);
// The key of the first row, in the query's order, whose text field starts
// with a parameter (after the query's own, given twice), without regard to
// case. With a count, only among the first count rows whose text starts so
// in the lists' collation (which ignores case and accents). Bounded: four
// parameters, the text, the text, a bound it stays below and the text (see
// Dataset::findStartingWith).
QString firstStartingWith(
    const QString &sql, const QString &key, const QString &field, int among = 0, bool bounded = false);

// The key of the first row, in the query's order, whose text field holds a
// parameter (after the query's own) anywhere, without regard to case.
QString firstContaining(const QString &sql, const QString &key, const QString &field);

} // namespace SqlShape
