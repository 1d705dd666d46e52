#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

// A private Firebird server for tests: /usr/sbin/firebird run in the
// foreground from a temporary folder that holds its configuration, lock and
// temp folders, its own security database and the test databases. It
// listens on a free port of 127.0.0.1 only; the system's server, its
// configuration and its security database are never touched.
//
//   FirebirdServer server;
//   QString error;
//   QVERIFY2(server.start(&error), qPrintable(error));
//   const QString db = server.createDatabase("base.fdb", &error);
//   ... attach to server.connectionString(db) as SYSDBA / server.password()
//
// The destructor stops the server and removes the folder.
class FirebirdServer
{
public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    // Starts the server and waits (bounded) until its port takes
    // connections. The first start chooses the port, writes the
    // configuration and creates the security database with SYSDBA's password.
    bool start(QString *error = nullptr);
    // Ends the server: SIGTERM, then SIGKILL if it does not go.
    void stop();
    // stop() and start() again on the same port, with the same databases.
    bool restart(QString *error = nullptr);
    bool isRunning() const;

    quint16 port() const { return m_port; }
    QString user() const { return QStringLiteral("SYSDBA"); }
    QString password() const { return m_password; }
    // The temporary folder (with a trailing "/"); databases go in data/.
    QString folder() const;

    // "localhost/<port>:<path>"
    QString connectionString(const QString &databasePath) const;

    // Creates an empty dialect 1 WIN1252 database named 'fileName' in data/
    // through the server and returns its path (empty on failure).
    QString createDatabase(const QString &fileName, QString *error = nullptr);

private:
    bool prepare(QString *error);
    // Runs 'script' through an embedded isql-fb with this server's configuration.
    bool runIsql(const QByteArray &script, QString *error);
    bool waitUntilListening(QString *error);
    QString serverLog() const;

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QString m_password;
    bool m_prepared = false;
};
