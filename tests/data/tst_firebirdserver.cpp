/*
 * initTestCase prepares the client's environment before any Firebird call. The single test then
 * drives FirebirdServer through start, createDatabase, queries over the connection string, restart
 * and stop. queryInteger opens a new attachment on each call, so every query also proves the
 * server takes a fresh remote attachment at that moment. A wrong password and a stopped server
 * both must yield -1.
 */
#include "support/data/FirebirdServer.h"
#include "support/data/TempDir.h"

#include "data/FirebirdEnvironment.h"

#include <QTest>

#include <firebird/Interface.h>

#include <cstring>

// The private test server: it starts on a loopback port, creates a database,
// takes remote attachments from a client whose environment the program
// prepared (as the program itself would), survives a restart, and stops.
class TestFirebirdServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startCreateAttachRestartStop();

private:
    TempDir m_dir;
};

namespace {

// Attaches to 'database' as SYSDBA and returns the INTEGER 'sql' yields;
// -1 and *error on failure.
int queryInteger(const QString &database, const QString &password, const char *sql, QString *error)
{
    // Each call owns its status and disposes it before returning, on success and on failure alike.
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IStatus *status = master->getStatus();
    Firebird::ThrowStatusWrapper st(status);
    Firebird::IAttachment *attachment = nullptr;
    Firebird::ITransaction *transaction = nullptr;
    int value = -1;
    try {
        Firebird::IXpbBuilder *dpb
            = master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_password, password.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        const QByteArray name = database.toUtf8();
        attachment = master->getDispatcher()->attachDatabase(
            &st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();

        transaction = attachment->startTransaction(&st, 0, nullptr);
        Firebird::IStatement *statement
            = attachment->prepare(&st, transaction, 0, sql, 1, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        Firebird::IMessageMetadata *meta = statement->getOutputMetadata(&st);
        QByteArray buffer(int(meta->getMessageLength(&st)), '\0');
        statement->execute(&st, transaction, nullptr, nullptr, meta, buffer.data());
        if (meta->getType(&st, 0) == SQL_LONG)
            std::memcpy(&value, buffer.constData() + meta->getOffset(&st, 0), sizeof value);
        meta->release();
        statement->free(&st);
        transaction->commit(&st);
        // Pointers are cleared as soon as each object is finished, so the catch releases only what
        // is still live. For example, a throw from detach does not release the committed
        // transaction.
        transaction = nullptr;
        attachment->detach(&st);
        attachment = nullptr;
    } catch (const Firebird::FbException &e) {
        char text[2048];
        master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        *error = QString::fromLocal8Bit(text);
        if (transaction)
            transaction->release();
        if (attachment)
            attachment->release();
        value = -1;
    }
    status->dispose();
    return value;
}

} // namespace

void TestFirebirdServer::initTestCase()
{
    qunsetenv("FIREBIRD");
    qunsetenv("FIREBIRD_LOCK");
    QString error;
    // Prepared here because it must happen before the first call into the client library.
    QVERIFY2(FirebirdEnvironment::prepare(m_dir.file("client"), &error), qPrintable(error));
}

void TestFirebirdServer::startCreateAttachRestartStop()
{
    FirebirdServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    QVERIFY(server.isRunning());
    QVERIFY(server.port() != 0);

    const QString db = server.createDatabase("base.fdb", &error);
    QVERIFY2(!db.isEmpty(), qPrintable(error));
    const QString remote = server.connectionString(db);
    // For example, port 3051 and path /tmp/x/base.fdb give "localhost/3051:/tmp/x/base.fdb".
    QCOMPARE(remote, QStringLiteral("localhost/%1:%2").arg(server.port()).arg(db));

    QCOMPARE(
        queryInteger(remote, server.password(), "select cast(mon$sql_dialect as integer) from mon$database", &error),
        1);
    QCOMPARE(queryInteger(remote, server.password(),
                 "select cast(count(*) as integer) from rdb$database"
                 " where rdb$character_set_name = 'WIN1252'",
                 &error),
        1);
    // The server's own WIN1252 collations (fbintl) are there too.
    QCOMPARE(queryInteger(remote, server.password(),
                 "select cast(count(*) as integer) from rdb$database"
                 " where cast('Cobran\xe7"
                 "a' as varchar(10) character set win1252)"
                 " collate win_ptbr = 'COBRANCA'",
                 &error),
        1);
    // The appended "x" makes the password wrong; the attach must fail and the message must mention
    // the password.
    QCOMPARE(queryInteger(remote, server.password() + "x", "select cast(1 as integer) from rdb$database", &error), -1);
    QVERIFY2(error.contains("password"), qPrintable(error));

    const quint16 port = server.port();
    QVERIFY2(server.restart(&error), qPrintable(error));
    // The port must survive restart, so the remote string built earlier still works after it.
    QCOMPARE(server.port(), port);
    QCOMPARE(
        queryInteger(remote, server.password(), "select cast(mon$sql_dialect as integer) from mon$database", &error),
        1);

    server.stop();
    QVERIFY(!server.isRunning());
    // Once stopped, the attach fails and queryInteger returns -1.
    QCOMPARE(queryInteger(remote, server.password(), "select cast(1 as integer) from rdb$database", &error), -1);
}

QTEST_GUILESS_MAIN(TestFirebirdServer)
#include "tst_firebirdserver.moc"
