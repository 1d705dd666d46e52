#pragma once

#include <QString>
#include <QStringList>

class Connection;

// A text of one or more SQL statements, each ending with ";" at the end of a
// line ("--" comment lines are dropped). Runs statement by statement, each
// committed at once.
class SqlScript
{
public:
    explicit SqlScript(const QString &text = {});
    void setText(const QString &text);
    const QStringList &statements() const { return m_statements; }

    // Runs every statement; errors go to the connection's error handler and
    // stop the script. Returns false at the first failure.
    bool run(Connection &connection) const;
    // Runs every statement, ignoring errors (the next statement still runs);
    // returns how many failed.
    int runQuietly(Connection &connection) const;

private:
    QStringList m_statements;
};
