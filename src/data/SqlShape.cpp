#include "data/SqlShape.h"

#include <QRegularExpression>

QString SqlShape::withoutFinalOrder(const QString &sql)
{
    static const QRegularExpression orderBy(
        QStringLiteral("ORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression clauseAfter(
        QStringLiteral("\\b(ROWS|FETCH|OFFSET|FOR|WITH|UNION)\\b"), QRegularExpression::CaseInsensitiveOption);
    qsizetype found = -1;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(c, i + 1);
            i = end < 0 ? sql.size() : end;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? sql.size() : end;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && (i == 0 || !sql.at(i - 1).isLetterOrNumber())
            && orderBy.match(sql, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                   .hasMatch()) {
            found = i;
        }
    }
    if (found < 0 || clauseAfter.match(sql, found).hasMatch() || sql.indexOf(QLatin1String("--"), found) >= 0
        || sql.indexOf(QLatin1String("/*"), found) >= 0)
        return sql;
    return sql.left(found);
}

QString SqlShape::keysOf(const QString &sql, const QString &key)
{
    return QStringLiteral("SELECT J.%1 FROM (\n%2\n) J").arg(key, sql);
}

QString SqlShape::rowsByKeys(const QString &sql, const QString &key, int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("SELECT * FROM (\n%1\n) J WHERE J.%2 IN (%3)")
        .arg(withoutFinalOrder(sql), key, marks.join(QLatin1Char(',')));
}

namespace {

// The items of an ORDER BY, split at the commas outside brackets and quotes.
QStringList orderItems(const QString &items)
{
    QStringList found;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QChar c = items.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = items.indexOf(c, i + 1);
            i = end < 0 ? items.size() : end;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            found.append(items.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    found.append(items.mid(start).trimmed());
    return found;
}

// One ORDER BY item the other way. Nulls come first going up and last going
// down unless said otherwise, so only a NULLS said is turned too.
QString reversed(const QString &item)
{
    static const QRegularExpression parts(
        QStringLiteral("^(.*?)(?:\\s+(ASC|ASCENDING|DESC|DESCENDING))?(?:\\s+NULLS\\s+(FIRST|LAST))?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = parts.match(item);
    const bool down = m.captured(2).startsWith(QLatin1String("DESC"), Qt::CaseInsensitive);
    QString turned = m.captured(1) + (down ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    if (!m.captured(3).isEmpty())
        turned += m.captured(3).compare(QLatin1String("FIRST"), Qt::CaseInsensitive) == 0
            ? QStringLiteral(" NULLS LAST")
            : QStringLiteral(" NULLS FIRST");
    return turned;
}

} // namespace

QString SqlShape::lastKeys(const QString &sql, const QString &key, int count)
{
    const QString unordered = withoutFinalOrder(sql);
    if (unordered.size() == sql.size())
        return {};
    static const QRegularExpression orderBy(
        QStringLiteral("^\\s*ORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList items = orderItems(sql.mid(unordered.size()).remove(orderBy));
    for (QString &item : items)
        item = reversed(item);
    return QStringLiteral("SELECT J.%1 FROM (\n%2\nORDER BY %3 ROWS %4\n) J")
        .arg(key, unordered, items.join(QStringLiteral(", ")))
        .arg(count);
}

QString SqlShape::firstStartingWith(
    const QString &sql, const QString &key, const QString &field, int among, bool bounded)
{
    // The first rows in the collation's start come by the index of the
    // list's order alone; the case of the text is then compared in them.
    // The index on UPPER(field) is not read: for a start of a letter or two
    // it holds a good part of the table, and reading that range costs more
    // than the whole search.
    if (among > 0)
        return QStringLiteral("SELECT FIRST 1 K.%1 FROM (SELECT FIRST %4 J.%1, J.%3 FROM (\n%2\n) J WHERE J.%3 "
                              "COLLATE WIN_PTBR STARTING WITH CAST(? AS VARCHAR(255))) K WHERE UPPER(K.%3) "
                              "STARTING WITH UPPER(CAST(? AS VARCHAR(255)))")
            .arg(key, sql, field)
            .arg(among);
    // STARTING WITH takes the text as it is (no wildcards) and, over an
    // index on UPPER(field), reads only the names that begin so. The same
    // start in the WIN_PTBR collation (which ignores accents besides case)
    // follows from it and changes nothing found, but lets a list in that
    // order (the name lists) go straight to those names by its index.
    // Bounded, the upper-case text is looked for in a range of the index
    // (from the text to the bound: STARTING WITH beside it would take the
    // place of the range) and then compared as STARTING WITH, row by row.
    const QString upper = bounded
        ? QStringLiteral("UPPER(J.%1) >= UPPER(CAST(? AS VARCHAR(255))) AND UPPER(J.%1) < "
                         "UPPER(CAST(? AS VARCHAR(255))) AND UPPER(J.%1) || '' STARTING "
                         "WITH UPPER(CAST(? AS VARCHAR(255)))")
              .arg(field)
        : QStringLiteral("UPPER(J.%1) STARTING WITH UPPER(CAST(? AS VARCHAR(255)))").arg(field);
    return QStringLiteral("SELECT FIRST 1 J.%1 FROM (\n%2\n) J WHERE J.%3 COLLATE WIN_PTBR STARTING WITH CAST(? AS "
                          "VARCHAR(255)) AND %4")
        .arg(key, sql, field, upper);
}

QString SqlShape::firstContaining(const QString &sql, const QString &key, const QString &field)
{
    // CONTAINING takes the text as it is (no wildcards); no index serves it.
    return QStringLiteral("SELECT FIRST 1 J.%1 FROM (\n%2\n) J WHERE J.%3 CONTAINING CAST(? AS VARCHAR(255))")
        .arg(key, sql, field);
}
