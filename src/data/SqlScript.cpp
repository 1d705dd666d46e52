/*
 * Splits a script into statements line by line and runs them in order through
 * Connection::executeDirect. run stops at the first failure, and runQuietly passes true and counts
 * failures.
 */
#include "data/SqlScript.h"

#include "data/Connection.h"

SqlScript::SqlScript(const QString &text)
{
    setText(text);
}

void SqlScript::setText(const QString &text)
{
    m_statements.clear();
    QString current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // Whole-line "--" comments are dropped anywhere, but blank lines only before a statement
        // begins, so blank lines inside a statement are kept.
        if (line.startsWith(QLatin1String("--")) || (line.isEmpty() && current.isEmpty()))
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            // Trimming first leaves the ";" last so chop(1) removes it, e.g. "SELECT 1;  \n"
            // becomes "SELECT 1".
            current = current.trimmed();
            current.chop(1);
            if (!current.trimmed().isEmpty())
                m_statements.append(current);
            current.clear();
        }
    }
    // Text after the last ";" still counts as a statement.
    if (!current.trimmed().isEmpty())
        m_statements.append(current.trimmed());
}

bool SqlScript::run(Connection &connection) const
{
    for (const QString &statement : m_statements) {
        if (!connection.executeDirect(statement))
            return false;
    }
    return true;
}

int SqlScript::runQuietly(Connection &connection) const
{
    int failed = 0;
    for (const QString &statement : m_statements) {
        failed += connection.executeDirect(statement, true) ? 0 : 1;
    }
    return failed;
}
