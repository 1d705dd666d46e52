// Opening the client list: 100,000 clients of some two hundred columns,
// "SELECT * FROM FSC_CLIENTES ORDER BY TX_NOME" read to the exact record
// count, against the same fetch by Firebird's isql into /dev/null.
//
//   bench_clientes [rows]          fills a temporary database and compares
//   bench_clientes --open <db>     (internal) opens the dataset once and
//                                  prints seconds, rows and peak memory

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "system/EsquemaBanco.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString Consulta = QStringLiteral("SELECT * FROM FSC_CLIENTES\nORDER BY TX_NOME");

long picoMemoriaKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

QString palavra(QRandomGenerator &r, int tamanho)
{
    static const char *silabas[] = {"ma", "ri", "so", "ta", "ne", "lu", "car", "los", "an", "dre", "pe", "dro",
                                    "sil", "va", "co", "sta", "fer", "nan", "des", "oli", "vei", "ra", "gon", "ça"};
    QString s;
    while (s.size() < tamanho)
        s += QString::fromUtf8(silabas[r.bounded(int(std::size(silabas)))]);
    s = s.left(tamanho);
    s[0] = s[0].toUpper();
    return s;
}

// A client as the registry holds them: the main texts filled, about half of
// the other text columns filled with short values, numbers and dates where
// the column asks for them, memos and pictures mostly empty.
QVector<QVariant> cliente(QRandomGenerator &r, const QVector<Column> &colunas, int id)
{
    QVector<QVariant> valores;
    valores.reserve(colunas.size());
    for (const Column &c : colunas) {
        QVariant v;
        if (c.name == QLatin1String("ID_CLIENTE"))
            v = id;
        else if (c.name == QLatin1String("TX_NOME"))
            v = QString(palavra(r, 8) + QLatin1Char(' ') + palavra(r, 6) + QLatin1Char(' ') + palavra(r, 9));
        else if (c.name.startsWith(QLatin1String("TP_")))
            v = r.bounded(2) ? QStringLiteral("S") : QStringLiteral("N");
        else if (c.kind == FieldKind::Text && r.bounded(2))
            v = palavra(r, std::min(c.length, 4 + int(r.bounded(16))));
        else if (c.kind == FieldKind::Integer && r.bounded(2))
            v = int(r.bounded(100000));
        else if (c.kind == FieldKind::Double && r.bounded(2))
            v = double(r.bounded(1000000)) / 100.0;
        else if (c.kind == FieldKind::Timestamp && r.bounded(2))
            v = QDateTime(QDate(2000, 1, 1).addDays(r.bounded(9000)), QTime(0, 0));
        else if (c.kind == FieldKind::TextBlob && r.bounded(10) == 0)
            v = QStringLiteral("Cliente desde a inauguração; prefere contato pela manhã.");
        valores.append(v);
    }
    return valores;
}

bool preencher(Connection &c, int linhas)
{
    Dataset vazio(&c);
    vazio.setSql(QStringLiteral("SELECT * FROM FSC_CLIENTES WHERE 1 = 0"));
    if (!vazio.open())
        return false;
    QVector<Column> colunas;
    QStringList nomes, marcas;
    for (int i = 0; i < vazio.fieldCount(); ++i) {
        colunas.append(vazio.column(i));
        nomes.append(vazio.column(i).name);
        marcas.append(QStringLiteral("?"));
    }
    const QString insert = QStringLiteral("INSERT INTO FSC_CLIENTES (%1) VALUES (%2)")
                               .arg(nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    QRandomGenerator r(20241213);
    for (int inicio = 0; inicio < linhas; inicio += 5000) {
        const bool ok = c.run(Connection::Mode::Write, [&](Connection::Work &w) {
            SqlStatement &st = w.statement(insert);
            for (int id = inicio + 1; id <= std::min(linhas, inicio + 5000); ++id) {
                st.bind(w.status, w.transaction, cliente(r, colunas, id));
                st.execute(w.status, w.transaction);
            }
            return true;
        });
        if (!ok)
            return false;
    }
    std::printf("colunas de FSC_CLIENTES: %d\n", int(colunas.size()));
    return true;
}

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
    const int registros = clientes.recordCount();
    const double segundos = double(relogio.nsecsElapsed()) / 1e9;
    std::printf("%.3f %d %ld\n", segundos, registros, picoMemoriaKb());
    return 0;
}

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
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1252"),
                                           QStringLiteral("-user"), QStringLiteral("SYSDBA"), banco,
                                           QStringLiteral("-i"), script.fileName()});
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
        if (!c.create(cfg) || !EsquemaBanco::Criar(c) || !preencher(c, linhas))
            return 1;
        std::printf("%d clientes gravados em %.1f s\n", linhas, double(relogio.elapsed()) / 1000.0);
    }
    const double isql = tempoIsql(banco, pasta.path());
    QProcess filho;
    filho.start(args.value(0), {QStringLiteral("--open"), banco});
    filho.waitForFinished(-1);
    const QList<QByteArray> medida = filho.readAllStandardOutput().trimmed().split(' ');
    std::printf("Relvanta: %s s, %s registros, pico de memória %.1f MB\n", medida.value(0).constData(),
                medida.value(1).constData(), medida.value(2).toDouble() / 1024.0);
    std::printf("isql:     %.3f s (mesma consulta, saída em /dev/null)\n", isql);
    return 0;
}
