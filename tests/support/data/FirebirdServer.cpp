/*
 * Runs a private Firebird server for tests inside a temporary folder. start calls prepare the
 * first time, which picks a free loopback port, writes the configuration and creates a security
 * database holding SYSDBA with a random password through isql-fb. start then launches the server
 * with an environment that points at that folder, and polls its port until it accepts a
 * connection. stop terminates the process, killing it after a grace period, and the destructor
 * calls stop. createDatabase then attaches through the Firebird client interface to the running
 * server, using the stored port and password.
 */
#include "support/data/FirebirdServer.h"

#include "data/FirebirdEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <firebird/Interface.h>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Checked in prepare and launched by start.
const char *const kServerProgram = "/usr/sbin/firebird";
// How long waitUntilListening keeps trying.
constexpr int kStartSeconds = 30;
// How long stop waits after terminate before it kills the process.
constexpr int kStopGraceMilliseconds = 1000;

// error may be null; returns false so callers can write return fail(...).
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Doubles single quotes to form an SQL string literal: O'x gives 'O''x'.
QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// Listening on port 0 lets the system choose a free port; the probe closes when it leaves scope,
// freeing the port for the server. 0 means no port was found.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Falls back to the fixed path when isql-fb is not on PATH.
QString isqlProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    return found.isEmpty() ? QStringLiteral("/usr/bin/isql-fb") : found;
}

} // namespace

FirebirdServer::FirebirdServer() = default;

// Stopping here ends the server process with the object.
FirebirdServer::~FirebirdServer()
{
    stop();
}

// Ends in a slash so callers append names directly.
QString FirebirdServer::folder() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString FirebirdServer::connectionString(const QString &databasePath) const
{
    // With port 3051 and path /t/data/a.fdb this gives "localhost/3051:/t/data/a.fdb".
    return QStringLiteral("localhost/%1:%2").arg(m_port).arg(databasePath);
}

bool FirebirdServer::isRunning() const
{
    // False before the first start and after stop, which resets m_process.
    return m_process && m_process->state() != QProcess::NotRunning;
}

// The engine behind isql-fb and the server: everything points at this
// folder. ISC_USER / ISC_PASSWORD of the caller's shell must not leak in.
static QProcessEnvironment serverEnvironment(const QString &folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    env.insert(QStringLiteral("FIREBIRD"), folder + QStringLiteral("conf"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), folder + QStringLiteral("lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), folder + QStringLiteral("tmp"));
    return env;
}

// Feeds the script on standard input; -bail stops at the first error, and merged channels put
// error text into the output quoted on failure. A run over 60 s is killed.
bool FirebirdServer::runIsql(const QByteArray &script, QString *error)
{
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment(folder()));
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(isqlProgram(), { QStringLiteral("-q"), QStringLiteral("-bail") });
    if (!isql.waitForStarted())
        return fail(error, QStringLiteral("isql-fb did not start (%1): %2").arg(isqlProgram(), isql.errorString()));
    isql.write(script);
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000)) {
        isql.kill();
        isql.waitForFinished();
        return fail(error, QStringLiteral("isql-fb did not finish"));
    }
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        return fail(error, QStringLiteral("isql-fb failed: %1").arg(QString::fromLocal8Bit(isql.readAll())));
    return true;
}

// Once per server: port, configuration, security database. The security
// database is made new (as the Debian package's own set-up does) rather than
// copied from /var/lib/firebird/3.0/system: that one belongs to the firebird
// user and cannot be read by others, and making it takes a fraction of a
// second. isql-fb runs embedded with this server's configuration, whose
// SecurityDatabase names the new file, so SYSDBA's password goes there.
bool FirebirdServer::prepare(QString *error)
{
    // m_dir is the temporary folder every path here is built from.
    if (!m_dir.isValid())
        return fail(error, QStringLiteral("Cannot create a temporary folder: %1").arg(m_dir.errorString()));
    if (!QFileInfo(QString::fromLatin1(kServerProgram)).isExecutable())
        return fail(error,
            QStringLiteral("%1 is missing: install firebird3.0-server (scripts/bootstrap)")
                .arg(QString::fromLatin1(kServerProgram)));

    m_port = freeLoopbackPort();
    if (m_port == 0)
        return fail(error, QStringLiteral("No free port on 127.0.0.1"));
    // "t" plus eight zero-padded hex digits: a generated 0x1a2b gives "t00001a2b".
    m_password = QStringLiteral("t%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));

    const QString base = folder();
    // lock, tmp and data match the environment variables and createDatabase's data/ folder.
    for (const char *sub : { "lock", "tmp", "data" }) {
        if (!QDir().mkpath(base + QLatin1String(sub)))
            return fail(error, QStringLiteral("Cannot create %1%2").arg(base, QLatin1String(sub)));
    }
    const QString security = base + QStringLiteral("security.fdb");
    const QStringList settings {
        QStringLiteral("RemoteServicePort = %1").arg(m_port),
        QStringLiteral("RemoteBindAddress = 127.0.0.1"),
        QStringLiteral("SecurityDatabase = %1").arg(security),
    };
    if (!FirebirdEnvironment::writeConfiguration(base + QStringLiteral("conf"), settings, error))
        return false;

    // Creates the security database named in the configuration, then SYSDBA with this server's
    // password.
    const QByteArray script = "create database " + quoted(security).toUtf8()
        + " user SYSDBA;\n"
          "create user SYSDBA password "
        + quoted(m_password).toUtf8()
        + " using plugin Srp;\n"
          "commit;\n";
    if (!runIsql(script, error))
        return false;

    // Set only after full success, so a failed prepare is tried again by the next start.
    m_prepared = true;
    return true;
}

bool FirebirdServer::start(QString *error)
{
    // A second start on a running server does nothing.
    if (isRunning())
        return true;
    if (!m_prepared && !prepare(error))
        return false;

    // The environment matches the one isql-fb used, so the server reads the same configuration and
    // security database.
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(serverEnvironment(folder()));
    // Its output goes to a file: a pipe nobody reads could fill and stall it.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(folder() + QStringLiteral("server.log"), QIODevice::Append);
    m_process->setWorkingDirectory(folder());
    // The server goes with the test process, even when that one crashes.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process->start(QString::fromLatin1(kServerProgram), {});
    // m_process is reset on failure so isRunning reports false.
    if (!m_process->waitForStarted()) {
        const QString reason = m_process->errorString();
        m_process.reset();
        return fail(error, QStringLiteral("%1 did not start: %2").arg(QString::fromLatin1(kServerProgram), reason));
    }
    // A server that never listens is stopped before returning.
    if (!waitUntilListening(error)) {
        stop();
        return false;
    }
    return true;
}

QString FirebirdServer::serverLog() const
{
    QFile log(folder() + QStringLiteral("server.log"));
    // Only the last 4000 bytes, so error messages stay short; empty when the log is missing.
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(4000)) : QString();
}

// Each pass returns early if the process has ended, tries a connection for up to 500 ms, then
// sleeps 50 ms before trying again.
bool FirebirdServer::waitUntilListening(QString *error)
{
    const QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!deadline.hasExpired()) {
        if (m_process->state() == QProcess::NotRunning) {
            return fail(error,
                QStringLiteral("The Firebird server ended at start-up (exit code %1): %2")
                    .arg(m_process->exitCode())
                    .arg(serverLog()));
        }
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(500)) {
            socket.disconnectFromHost();
            return true;
        }
        QThread::msleep(50);
    }
    return fail(error,
        QStringLiteral("The Firebird server did not listen on 127.0.0.1:%1 within %2 s: %3")
            .arg(m_port)
            .arg(kStartSeconds)
            .arg(serverLog()));
}

// Safe to call repeatedly; does nothing once m_process is gone.
void FirebirdServer::stop()
{
    if (!m_process)
        return;
    // Firebird 3.0.11 now and then lets a SIGTERM pass without shutting
    // down: its listener goes back to poll() for good (seen in one stop out
    // of five to ten, even idle; further signals do not help). Its own guardian
    // kills the server a few seconds after asking it to stop; so does this.
    // Committed work is on disk already (forced writes).
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(kStopGraceMilliseconds)) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }
    // m_prepared stays true, so the next start reuses the same port, password and folder.
    m_process.reset();
}

// Keeps port, password, folder and databases; only the process is replaced.
bool FirebirdServer::restart(QString *error)
{
    stop();
    return start(error);
}

// Returns the full file path, or an empty string with error set when the server is down or
// creation fails.
QString FirebirdServer::createDatabase(const QString &fileName, QString *error)
{
    if (!isRunning()) {
        fail(error, QStringLiteral("The Firebird server is not running"));
        return {};
    }
    const QString path = folder() + QStringLiteral("data/") + fileName;
    const QByteArray target = connectionString(path).toUtf8();
    const QByteArray user = this->user().toUtf8();
    const QByteArray password = m_password.toUtf8();

    // ThrowStatusWrapper turns each failing call into a FbException, handled by the catch below.
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IStatus *status = master->getStatus();
    Firebird::ThrowStatusWrapper st(status);
    Firebird::IXpbBuilder *dpb = nullptr;
    QString result;
    try {
        dpb = master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, user.constData());
        dpb->insertString(&st, isc_dpb_password, password.constData());
        // The connection and the new database both use WIN1252, and the database is created in SQL
        // dialect 1.
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 1);
        Firebird::IAttachment *attachment = master->getDispatcher()->createDatabase(
            &st, target.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        // The attachment is only needed for creation and is closed at once.
        attachment->detach(&st);
        result = path;
    } catch (const Firebird::FbException &e) {
        char text[2048];
        master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        fail(
            error, QStringLiteral("Cannot create %1: %2").arg(QString::fromUtf8(target), QString::fromLocal8Bit(text)));
    }
    // The builder and status are released on both the success and the error path.
    if (dpb)
        dpb->dispose();
    status->dispose();
    return result;
}
