/*
 * Gives each test its own embedded database file, teste.fdb, in a private temporary folder. The
 * file is either created and filled by a script or copied from a template and attached. The error
 * handler stores every reported error in a list that takeErrors empties.
 */
#include "support/data/TestDatabase.h"

#include "data/SqlScript.h"

#include <QFile>

TestDatabase::TestDatabase(const QString &script)
    : m_path(m_dir.file("teste.fdb"))
{
    m_connection.setErrorHandler([this](const DatabaseError &e) { m_errors.append(e); });
    ConnectionSettings settings;
    settings.location = m_path;
    m_created = m_connection.create(settings) && SqlScript(script).run(m_connection);
}

TestDatabase::TestDatabase(const CopiaDe &modelo)
    : m_path(m_dir.file("teste.fdb"))
{
    m_connection.setErrorHandler([this](const DatabaseError &e) { m_errors.append(e); });
    ConnectionSettings settings;
    settings.location = m_path;
    // The permissions step makes the copy readable and writable by its owner, whatever the
    // template's permissions.
    m_created = QFile::copy(modelo.arquivo, m_path)
        && QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && m_connection.open(settings);
}

TestDatabase::~TestDatabase()
{
    m_connection.close();
}

QList<DatabaseError> TestDatabase::takeErrors()
{
    // Hands back the errors gathered so far and leaves an empty list behind.
    return std::exchange(m_errors, {});
}

QVariant TestDatabase::scalar(const QString &sql, const QVector<QVariant> &values)
{
    return m_connection.selectRow(sql, values).value(0);
}

TestDatabase::Attachment TestDatabase::attachAgain() const
{
    auto other = std::make_unique<Connection>();
    ConnectionSettings settings;
    settings.location = m_path;
    // A failed open gives a null Attachment.
    if (!other->open(settings))
        return {};
    return other;
}
