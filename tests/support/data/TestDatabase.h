#pragma once

#include "data/Connection.h"
#include "support/data/TempDir.h"

#include <QList>

#include <memory>

// A new embedded database in a temporary folder, attached, with the errors
// reported on it collected instead of shown.
class TestDatabase
{
public:
    // Creates the database and runs the given statements (";" at line ends).
    explicit TestDatabase(const QString &script = {});
    // A copy of a database file made once (a schema with its fixture), attached.
    struct CopiaDe
    {
        QString arquivo;
    };
    explicit TestDatabase(const CopiaDe &modelo);
    ~TestDatabase();

    Connection &connection() { return m_connection; }
    QString path() const { return m_path; }
    TempDir &folder() { return m_dir; }
    bool created() const { return m_created; }

    // Errors reported since the last call.
    QList<DatabaseError> takeErrors();
    // Another connection to the same database (another workstation).
    using Attachment = std::unique_ptr<Connection>;
    Attachment attachAgain() const;
    // A single value of a query, for checks.
    QVariant scalar(const QString &sql, const QVector<QVariant> &values = {});

private:
    TempDir m_dir;
    QString m_path;
    Connection m_connection;
    QList<DatabaseError> m_errors;
    bool m_created = false;
};
