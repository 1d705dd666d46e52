// Opening the client list: 100,000 clients of some two hundred columns,
// "SELECT * FROM FSC_CLIENTES ORDER BY TX_NOME" read to the last row,
// against the same fetch by Firebird's isql into /dev/null.
//
//   bench_clientes [rows]          fills a temporary database and compares
//   bench_clientes --open <db>     (internal) opens the dataset once and
//                                  prints seconds, rows and peak memory

#include "apoio/ClientesExemplo.h"
#include "apoio/Medidas.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "system/EsquemaBanco.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// One text serves both the dataset and, converted to Latin-1, the isql script, so both sides run
// the same query.
const QString Consulta = QStringLiteral("SELECT * FROM FSC_CLIENTES\nORDER BY TX_NOME");

// Child mode. The timer covers only the dataset open and the full fetch, not the connection. The
// output line holds seconds, rows and peak kB separated by spaces, which the parent splits.
int abrir(const QString &banco)
{
    Connection c;
    c.setErrorHandler([](const DatabaseError &e) { std::fprintf(stderr, "%s\n", qPrintable(e.text())); });
    ConnectionSettings cfg;
    cfg.location = banco;
    if (!c.open(cfg))
        return 1;
    Dataset clientes(&c);
    clientes.setSql(Consulta);
    QElapsedTimer relogio;
    relogio.start();
    if (!clientes.open())
        return 1;
    clientes.fetchAll();
    const int registros = clientes.recordCount();
    const double segundos = double(relogio.nsecsElapsed()) / 1e9;
    std::printf("%.3f %d %ld\n", segundos, registros, Medidas::picoMemoriaKb());
    return 0;
}

// The time includes starting isql-fb and its connection, with the output discarded. If isql-fb
// cannot be started, waitForFinished returns at once and the time is close to zero.
double tempoIsql(const QString &banco, const QString &pasta)
{
    QFile script(pasta + QStringLiteral("/consulta.sql"));
    script.open(QIODevice::WriteOnly);
    script.write("SET HEADING OFF;\n" + Consulta.toLatin1() + ";\n");
    script.close();
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer relogio;
    relogio.start();
    isql.start(QStringLiteral("isql-fb"),
        { QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1252"), QStringLiteral("-user"),
            QStringLiteral("SYSDBA"), banco, QStringLiteral("-i"), script.fileName() });
    isql.waitForFinished(-1);
    return double(relogio.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--open"))
        return abrir(args.value(2));

    // A missing, non-numeric or non-positive argument falls back to 100,000 rows.
    const int linhas = args.value(1).toInt() > 0 ? args.value(1).toInt() : 100000;
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("clientes.fdb"));
    {
        Connection c;
        c.setErrorHandler([](const DatabaseError &e) { std::fprintf(stderr, "%s\n", qPrintable(e.text())); });
        ConnectionSettings cfg;
        cfg.location = banco;
        QElapsedTimer relogio;
        relogio.start();
        if (!c.create(cfg) || !EsquemaBanco::Criar(c) || !ClientesExemplo::preencher(c, linhas))
            return 1;
        std::printf("%d clientes gravados em %.1f s\n", linhas, double(relogio.elapsed()) / 1000.0);
    }
    // isql runs first, on the database just filled and closed.
    const double isql = tempoIsql(banco, pasta.path());
    QProcess filho;
    // The measurement runs in a new child process of this same executable, so its peak memory does
    // not include the filling done here.
    filho.start(args.value(0), { QStringLiteral("--open"), banco });
    filho.waitForFinished(-1);
    // value() gives empty fields when the child printed nothing, so a failed open shows blanks and
    // 0 MB.
    const QList<QByteArray> medida = filho.readAllStandardOutput().trimmed().split(' ');
    std::printf("Relvanta: %s s, %s registros, pico de memória %.1f MB\n", medida.value(0).constData(),
        medida.value(1).constData(), medida.value(2).toDouble() / 1024.0);
    std::printf("isql:     %.3f s (mesma consulta, saída em /dev/null)\n", isql);
    return 0;
}
