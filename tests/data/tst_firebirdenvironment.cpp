/*
 * The program has two modes, chosen in main. With eight arguments starting with "--child" it runs
 * runChild and exits with that function's code. Otherwise it runs the Qt test object. Each test
 * function creates a database through Db, starts two children over one file with QProcess, waits
 * for both, then checks their exit codes and, in the shared case, counts the rows through a fresh
 * Db. Marker files in a per-test folder set the order in which the children attach, write and
 * finish.
 */
#include "data/FirebirdEnvironment.h"

#include "support/data/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <firebird/Interface.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// Several processes share one embedded database file once the environment is
// prepared. The test program launches itself twice in child mode
// ("--child ..."): the two children hold attachments to the same file at the
// same time and write to it in turns, agreeing through marker files.

namespace {

// Two children each insert in two turns, so the checks expect 4 * 25 = 100 rows, 50 of them owned
// by B.
constexpr int kRowsPerTurn = 25;

// A small client over the OO API, enough for the children and the checks.
class Db
{
public:
    // m_st wraps m_status so that any error status throws FbException; every method catches that
    // and does not test return codes.
    Db()
        : m_master(Firebird::fb_get_master_interface())
        , m_status(m_master->getStatus())
        , m_st(m_status)
    {
    }
    // If detach throws, the attachment is released instead. The status is disposed last because
    // m_st still refers to it during detach.
    ~Db()
    {
        if (m_attachment) {
            try {
                m_attachment->detach(&m_st);
            } catch (const Firebird::FbException &) {
                m_attachment->release();
            }
        }
        m_status->dispose();
    }

    // Attaches (or creates a dialect 1 WIN1252 database) as SYSDBA.
    bool open(const QString &path, bool create, QString *error)
    {
        // Declared outside the try so the catch can dispose the builder when a later call throws.
        Firebird::IXpbBuilder *dpb = nullptr;
        try {
            dpb = m_master->getUtilInterface()->getXpbBuilder(&m_st, Firebird::IXpbBuilder::DPB, nullptr, 0);
            dpb->insertString(&m_st, isc_dpb_user_name, "SYSDBA");
            dpb->insertString(&m_st, isc_dpb_lc_ctype, "WIN1252");
            const QByteArray name = QFile::encodeName(path);
            if (create) {
                dpb->insertInt(&m_st, isc_dpb_sql_dialect, 1);
                dpb->insertString(&m_st, isc_dpb_set_db_charset, "WIN1252");
                m_attachment = m_master->getDispatcher()->createDatabase(
                    &m_st, name.constData(), dpb->getBufferLength(&m_st), dpb->getBuffer(&m_st));
            } else {
                m_attachment = m_master->getDispatcher()->attachDatabase(
                    &m_st, name.constData(), dpb->getBufferLength(&m_st), dpb->getBuffer(&m_st));
            }
            dpb->dispose();
            return true;
        } catch (const Firebird::FbException &e) {
            if (dpb)
                dpb->dispose();
            *error = text(e);
            return false;
        }
    }

    // Runs statements (Windows-1252 text) in one transaction.
    bool run(const QList<QByteArray> &statements, QString *error)
    {
        Firebird::ITransaction *transaction = nullptr;
        try {
            // All statements share one transaction, committed after the last one. On a failure it
            // is released without a commit, so the batch is not committed.
            transaction = m_attachment->startTransaction(&m_st, 0, nullptr);
            for (const QByteArray &sql : statements)
                m_attachment->execute(&m_st, transaction, 0, sql.constData(), 1, nullptr, nullptr, nullptr, nullptr);
            transaction->commit(&m_st);
            return true;
        } catch (const Firebird::FbException &e) {
            *error = text(e);
            if (transaction)
                transaction->release();
            return false;
        }
    }

    // The INTEGER of a one-row, one-column query; -1 on error.
    int integer(const QByteArray &sql, QString *error)
    {
        Firebird::ITransaction *transaction = nullptr;
        try {
            transaction = m_attachment->startTransaction(&m_st, 0, nullptr);
            Firebird::IStatement *statement = m_attachment->prepare(
                &m_st, transaction, 0, sql.constData(), 1, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            Firebird::IMessageMetadata *meta = statement->getOutputMetadata(&m_st);
            // The buffer is sized to the whole output message. The value is copied only when
            // column 0 is SQL_LONG, so any other type returns -1; this is why every query casts
            // its count to integer.
            QByteArray buffer(int(meta->getMessageLength(&m_st)), '\0');
            statement->execute(&m_st, transaction, nullptr, nullptr, meta, buffer.data());
            int value = -1;
            if (meta->getType(&m_st, 0) == SQL_LONG)
                std::memcpy(&value, buffer.constData() + meta->getOffset(&m_st, 0), sizeof value);
            meta->release();
            statement->free(&m_st);
            transaction->commit(&m_st);
            return value;
        } catch (const Firebird::FbException &e) {
            *error = text(e);
            if (transaction)
                transaction->release();
            return -1;
        }
    }

private:
    // Formats the exception's status vector into readable text for the error out-parameters.
    QString text(const Firebird::FbException &e) const
    {
        char buffer[2048];
        m_master->getUtilInterface()->formatStatus(buffer, sizeof buffer, e.getStatus());
        return QString::fromLocal8Bit(buffer);
    }

    Firebird::IMaster *m_master;
    Firebird::IStatus *m_status;
    Firebird::ThrowStatusWrapper m_st;
    Firebird::IAttachment *m_attachment = nullptr;
};

// Waits (bounded) until one of the marker files exists; returns its index.
int waitForAny(const QStringList &markers)
{
    // Polls every 10 ms for up to 60 seconds. When several markers exist, the first in the list
    // wins.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        for (int i = 0; i < markers.size(); ++i) {
            if (QFileInfo::exists(markers.at(i)))
                return i;
        }
        QThread::msleep(10);
    }
    return -1;
}

void touch(const QString &marker)
{
    // Only the file's existence matters; it is created empty and closed when the QFile goes out of
    // scope.
    QFile file(marker);
    file.open(QIODevice::WriteOnly);
}

// --child <environment folder, or "-" for none> <database> <markers folder>
//         <own name> <peer's name> <first|second>
// The second child attaches only once the first holds its attachment.
// Exit codes: 0 done; 2 attach refused; 3 the peer's attach was refused;
// 4 other error; 5 the peer did not answer.
int runChild(char **argv)
{
    const QString environment = QString::fromLocal8Bit(argv[2]);
    const QString database = QString::fromLocal8Bit(argv[3]);
    const QString markers = QString::fromLocal8Bit(argv[4]) + QLatin1Char('/');
    const QString me = QString::fromLocal8Bit(argv[5]);
    const QString peer = QString::fromLocal8Bit(argv[6]);
    const bool second = qstrcmp(argv[7], "second") == 0;
    // Builds "<markers>/<who>.<what>", for example "markers/B.attached".
    const auto marker = [&](const QString &who, const char *what) -> QString {
        return markers + who + QLatin1Char('.') + QLatin1String(what);
    };
    const auto failWith = [&](int code, const QString &message) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(me), qPrintable(message));
        return code;
    };

    QString error;
    // "-" skips prepare, so the child runs with only the environment its parent passed.
    if (environment != QLatin1String("-") && !FirebirdEnvironment::prepare(environment, &error))
        return failWith(4, error);
    // The first child writes "attached" only after attaching and committing its first rows, so the
    // second attaches while the first already holds the file.
    if (second && waitForAny({ marker(peer, "attached") }) < 0)
        return failWith(5, QStringLiteral("the first child never attached"));

    Db db;
    if (!db.open(database, false, &error)) {
        // This marker lets the peer stop waiting at once and exit 3 instead of timing out with 5.
        touch(marker(me, "refused"));
        return failWith(2, error);
    }
    const QByteArray owner = me.toLatin1();
    const auto insertRows = [&] {
        QList<QByteArray> inserts;
        for (int i = 0; i < kRowsPerTurn; ++i)
            inserts << "insert into items (id, owner, name) values (gen_id(items_seq, 1), '" + owner
                    + "', 'Cobran\xe7"
                      "a')";
        return db.run(inserts, &error);
    };

    if (!insertRows())
        return failWith(4, error);
    touch(marker(me, "attached"));
    // Index 0 means the peer attached, 1 means it was refused, and -1 means the 60-second wait
    // expired.
    switch (waitForAny({ marker(peer, "attached"), marker(peer, "refused") })) {
    case 0:
        break;
    case 1:
        return failWith(3, QStringLiteral("the peer's attach was refused"));
    default:
        return failWith(5, QStringLiteral("the peer never attached"));
    }

    // Both hold their attachments now; each writes again before letting go.
    if (!insertRows())
        return failWith(4, error);
    // Db is destroyed only on return, after the peer's "done" appears, so both attachments stay
    // open through both second turns.
    touch(marker(me, "done"));
    if (waitForAny({ marker(peer, "done") }) < 0)
        return failWith(5, QStringLiteral("the peer never finished"));
    return 0;
}

} // namespace

class TestFirebirdEnvironment : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void preparesTheFolderAndTheEngineReadsIt();
    void twoProcessesShareOneEmbeddedFile();
    void withoutItTheSecondProcessIsRefused();

private:
    QString createDatabase(const QString &name);
    QProcess *startChild(const QStringList &arguments, const QProcessEnvironment &env);

    TempDir m_dir;
    // Owning the QProcess objects here keeps them alive after the test function returns.
    std::vector<std::unique_ptr<QProcess>> m_children;
};

// As the program does: before the first call into the client library.
void TestFirebirdEnvironment::initTestCase()
{
    // With both variables cleared, prepare has to set them itself. The second call on the same
    // folder checks that repeating prepare also succeeds.
    qunsetenv("FIREBIRD");
    qunsetenv("FIREBIRD_LOCK");
    QString error;
    QVERIFY2(FirebirdEnvironment::prepare(m_dir.file("parent"), &error), qPrintable(error));
    QVERIFY2(FirebirdEnvironment::prepare(m_dir.file("parent"), &error), qPrintable(error));
}

void TestFirebirdEnvironment::preparesTheFolderAndTheEngineReadsIt()
{
    const QString folder = QDir::cleanPath(m_dir.file("parent"));
    QCOMPARE(FirebirdEnvironment::activeFolder(), folder);
    QCOMPARE(qEnvironmentVariable("FIREBIRD"), folder);
    QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), folder + "/lock");
    QVERIFY(QFileInfo(folder + "/intl/libfbintl.so").isFile());
    // prepare must leave the folder with no permissions for others.
    QVERIFY(!(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)));

    Firebird::IConfigManager *config = Firebird::fb_get_master_interface()->getConfigManager();
    // The engine's own root directory must be the prepared folder, which shows it read FIREBIRD.
    QCOMPARE(QDir::cleanPath(QString::fromLocal8Bit(config->getRootDirectory())), folder);
    Firebird::IFirebirdConf *conf = config->getFirebirdConf();
    // The prepared configuration selects SuperClassic, the mode in which separate processes share
    // the file. The next test runs without it.
    QCOMPARE(QByteArray(conf->asString(conf->getKey("ServerMode"))), QByteArray("SuperClassic"));
    conf->release();
}

QString TestFirebirdEnvironment::createDatabase(const QString &name)
{
    const QString path = m_dir.file(name);
    QString error;
    Db db;
    // On any failure the error is logged and an empty path is returned; callers check for that
    // with QVERIFY.
    if (!db.open(path, true, &error)
        || !db.run({ "create table items (id integer not null primary key, owner varchar(10),"
                     " name varchar(20) character set win1252 collate win_ptbr)",
                       "create generator items_seq" },
            &error)) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    return path;
}

QProcess *TestFirebirdEnvironment::startChild(const QStringList &arguments, const QProcessEnvironment &env)
{
    auto child = std::make_unique<QProcess>();
    child->setProcessEnvironment(env);
    // Reruns this same executable in child mode, with env replacing the inherited environment.
    child->start(QCoreApplication::applicationFilePath(), QStringList { "--child" } + arguments);
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

static QString describe(QProcess *child)
{
    // failWith writes "<name>: <message>" to stderr, so this text names the failing child.
    return QStringLiteral("exit %1: %2")
        .arg(child->exitCode())
        .arg(QString::fromLocal8Bit(child->readAllStandardError()));
}

// Each child prepares the same fresh folder itself, the two at once.
void TestFirebirdEnvironment::twoProcessesShareOneEmbeddedFile()
{
    const QString db = createDatabase("shared.fdb");
    QVERIFY(!db.isEmpty());
    const QString markers = m_dir.file("markers-shared");
    QVERIFY(QDir().mkpath(markers));

    // Both variables are removed, so each child's own prepare on "children" sets them. The two
    // children prepare that folder at the same moment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("FIREBIRD");
    env.remove("FIREBIRD_LOCK");
    const QString shared = m_dir.file("children");
    QProcess *a = startChild({ shared, db, markers, "A", "B", "first" }, env);
    QProcess *b = startChild({ shared, db, markers, "B", "A", "second" }, env);
    // 120 seconds is longer than a child's 60-second marker wait, so a stuck child ends with exit
    // 5 rather than failing this wait.
    QVERIFY(a->waitForFinished(120000));
    QVERIFY(b->waitForFinished(120000));
    QVERIFY2(a->exitStatus() == QProcess::NormalExit && a->exitCode() == 0, qPrintable(describe(a)));
    QVERIFY2(b->exitStatus() == QProcess::NormalExit && b->exitCode() == 0, qPrintable(describe(b)));

    QString error;
    Db check;
    QVERIFY2(check.open(db, false, &error), qPrintable(error));
    QCOMPARE(check.integer("select cast(count(*) as integer) from items", &error), 4 * kRowsPerTurn);
    // Equal to the row count, so the children drew IDs from one shared generator without clashes.
    QCOMPARE(check.integer("select cast(count(distinct id) as integer) from items", &error), 4 * kRowsPerTurn);
    QCOMPARE(check.integer("select cast(count(*) as integer) from items where owner = 'B'", &error), 2 * kRowsPerTurn);
    // WIN_PTBR ignores case and accents: the WIN1252 collation is loaded.
    QCOMPARE(
        check.integer("select cast(count(*) as integer) from items where name = 'COBRANCA'", &error), 4 * kRowsPerTurn);
}

// Plain SuperServer engines (no prepared folder): one process holds the file.
// A lock folder of the test's own keeps the default one out of play.
void TestFirebirdEnvironment::withoutItTheSecondProcessIsRefused()
{
    const QString db = createDatabase("exclusive.fdb");
    QVERIFY(!db.isEmpty());
    const QString markers = m_dir.file("markers-exclusive");
    QVERIFY(QDir().mkpath(markers));
    // The children's FIREBIRD_LOCK points here, away from the default lock folder.
    QVERIFY(QDir().mkpath(m_dir.file("plain-lock")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("FIREBIRD");
    env.insert("FIREBIRD_LOCK", m_dir.file("plain-lock"));
    QProcess *a = startChild({ "-", db, markers, "A", "B", "first" }, env);
    QProcess *b = startChild({ "-", db, markers, "B", "A", "second" }, env);
    QVERIFY(a->waitForFinished(120000));
    QVERIFY(b->waitForFinished(120000));
    // B is refused at attach (exit 2) with the engine's incompatibility message. A then sees B's
    // "refused" marker and exits 3.
    QCOMPARE(b->exitCode(), 2);
    QVERIFY2(b->readAllStandardError().contains("incompatible with current"), qPrintable(describe(b)));
    QCOMPARE(a->exitCode(), 3);
}

int main(int argc, char **argv)
{
    // Child mode is checked before QCoreApplication is built, so a child runs only runChild.
    if (argc == 8 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argv);
    QCoreApplication app(argc, argv);
    TestFirebirdEnvironment test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firebirdenvironment.moc"
