#pragma once

#include "data/SqlScript.h"

class Connection;

// A statement runner whose errors are suppressed: a failing statement is
// skipped and the next one runs; nothing is reported.
class ScriptRunner
{
public:
    explicit ScriptRunner(Connection &connection)
        : m_connection(connection)
    {
    }
    QString SQL;
    // Returns how many statements failed.
    int Execute() { return SqlScript(SQL).runQuietly(m_connection); }

private:
    Connection &m_connection;
};
