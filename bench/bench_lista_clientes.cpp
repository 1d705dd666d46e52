// The client list as a window shows it: 100,000 clients of some two hundred
// columns, "SELECT * FROM FSC_CLIENTES ORDER BY TX_NOME", in a grid
// (offscreen) with a name search box. Measured, each part in a process of
// its own:
//   - the list: opening to the first screen of rows painted, to the last row
//     read (in the background), the longest pause of the event loop while
//     the rest arrives, the keystrokes of a name search over the whole list,
//     and the peak memory;
//   - the same query fetched raw through the Firebird client, and the floors
//     of the database: the first 50 rows in name order, COUNT(*), a prefix
//     search with STARTING WITH on the name index, and UPPER(TX_NOME) LIKE
//     without and with an expression index.
//
//   bench_lista_clientes [rows]           fills a temporary database and measures
//   bench_lista_clientes --banco <db>     measures over a database filled before
//   bench_lista_clientes --lista <db>     (internal) the window's part
//   bench_lista_clientes --bruto <db>     (internal) the database's part

#include "apoio/ClientesExemplo.h"
#include "apoio/Medidas.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/IncrementalSearch.h"
#include "system/EsquemaBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

const QString Consulta = QStringLiteral("SELECT * FROM FSC_CLIENTES\nORDER BY TX_NOME");

double ms(const QElapsedTimer &relogio)
{
    return double(relogio.nsecsElapsed()) / 1e6;
}

bool conectar(Connection &c, const QString &banco)
{
    c.setErrorHandler([](const DatabaseError &e) { std::fprintf(stderr, "%s\n", qPrintable(e.text())); });
    ConnectionSettings cfg;
    cfg.location = banco;
    return c.open(cfg);
}

// Types a word into the search box a key at a time; the time of each key
// until the grid has followed.
QList<double> digitar(IncrementalSearch &busca, const QString &palavra)
{
    QList<double> tempos;
    busca.clear();
    for (QChar ch : palavra) {
        QElapsedTimer relogio;
        relogio.start();
        QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&busca, &aperta);
        QApplication::processEvents();
        tempos.append(ms(relogio));
    }
    return tempos;
}

int lista(const QString &banco)
{
    Connection c;
    if (!conectar(c, banco))
        return 1;
    Dataset clientes(&c);
    clientes.setSql(Consulta);
    DataSource fonte(&clientes);
    DataGrid grade(&fonte);
    grade.setColumns({ GridColumn { QStringLiteral("CD_CLIENTE") }, GridColumn { QStringLiteral("TX_NOME") },
        GridColumn { QStringLiteral("TX_FANTASIA") }, GridColumn { QStringLiteral("TX_CPF") },
        GridColumn { QStringLiteral("TX_CIDADE") } });
    grade.resize(1000, 700);
    grade.show();
    QApplication::processEvents();

    QElapsedTimer relogio;
    relogio.start();
    if (!clientes.open())
        return 1;
    grade.grab(); // the first screen of rows painted
    const double primeiras = ms(relogio);
    const int registros = clientes.recordCount();

    // The event loop's pulse while the rest of the rows arrive.
    QElapsedTimer pulso;
    pulso.start();
    double maiorPausa = 0;
    QTimer batida;
    QObject::connect(&batida, &QTimer::timeout, [&] {
        maiorPausa = std::max(maiorPausa, ms(pulso));
        pulso.restart();
    });
    batida.start(1);
    while (clientes.isFetching())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    batida.stop();
    const double completa = ms(relogio);

    IncrementalSearch busca(&fonte, QStringLiteral("TX_NOME"));
    busca.show();
    QList<double> teclas;
    for (const QString &palavra : { QStringLiteral("marisol"), QStringLiteral("pedro"), QStringLiteral("vei"),
             QStringLiteral("çaca"), QStringLiteral("Dro sil"), QStringLiteral("zzz") })
        teclas += digitar(busca, palavra);
    std::sort(teclas.begin(), teclas.end());
    double soma = 0;
    for (double t : teclas)
        soma += t;

    std::printf("lista: %d registros (contagem na abertura), %d ao fim\n", registros, clientes.recordCount());
    std::printf("lista: primeira tela de linhas pintada      %8.1f ms\n", primeiras);
    std::printf("lista: lista completa lida em segundo plano %8.1f ms\n", completa);
    std::printf("lista: maior pausa da interface na leitura  %8.1f ms\n", maiorPausa);
    std::printf("lista: busca por nome, %d teclas: media %.1f ms, mediana %.1f ms, pior %.1f ms\n", int(teclas.size()),
        soma / double(teclas.size()), teclas.at(teclas.size() / 2), teclas.last());
    std::printf("lista: pico de memoria (VmHWM)              %8.1f MB\n", double(Medidas::picoMemoriaKb()) / 1024.0);
    return 0;
}

// The best of a few runs of a query read to its end.
double consulta(Connection &c, const QString &sql, const QVector<QVariant> &valores = {}, int *linhas = nullptr)
{
    double melhor = 1e12;
    for (int vez = 0; vez < 5; ++vez) {
        QElapsedTimer relogio;
        relogio.start();
        int n = 0;
        c.run(Connection::Mode::Read, [&](Connection::Work &w) {
            SqlStatement &st = w.statement(sql);
            st.bind(w.status, w.transaction, valores);
            Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
            while (cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK)
                ++n;
            cursor->close(&w.status);
            return true;
        });
        melhor = std::min(melhor, ms(relogio));
        if (linhas)
            *linhas = n;
    }
    return melhor;
}

int bruto(const QString &banco)
{
    Connection c;
    if (!conectar(c, banco))
        return 1;
    // The whole query, fetched once as the list does (no copies kept).
    QElapsedTimer relogio;
    relogio.start();
    double cinquenta = 0;
    int linhas = 0;
    c.run(Connection::Mode::Read, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(Consulta);
        st.bind(w.status, w.transaction, {});
        Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
        while (cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK) {
            if (++linhas == 50)
                cinquenta = ms(relogio);
        }
        cursor->close(&w.status);
        return true;
    });
    const double tudo = ms(relogio);
    std::printf(
        "bruto: %d linhas pelo cliente Firebird: 50 primeiras %.1f ms, todas %.1f ms\n", linhas, cinquenta, tudo);

    std::printf("piso:  50 primeiras em ordem de nome (FIRST 50)   %8.2f ms\n",
        consulta(c, QStringLiteral("SELECT FIRST 50 * FROM FSC_CLIENTES ORDER BY TX_NOME")));
    std::printf("piso:  COUNT(*) da tabela                         %8.2f ms\n",
        consulta(c, QStringLiteral("SELECT COUNT(*) FROM FSC_CLIENTES")));
    std::printf("piso:  COUNT(*) da consulta derivada, com ORDER BY %7.2f ms\n",
        consulta(c, QStringLiteral("SELECT COUNT(*) FROM (\n%1\n) CONTAGEM").arg(Consulta)));
    std::printf("piso:  COUNT(*) derivada sem ORDER BY (a da lista) %7.2f ms\n",
        consulta(c, QStringLiteral("SELECT COUNT(*) FROM (\nSELECT * FROM FSC_CLIENTES\n) CONTAGEM")));
    int achados = 0;
    const double comeco = consulta(c,
        QStringLiteral("SELECT ID_CLIENTE FROM FSC_CLIENTES WHERE TX_NOME STARTING WITH ? ORDER BY TX_NOME"),
        { QStringLiteral("Mari") }, &achados);
    std::printf("piso:  STARTING WITH 'Mari' no indice (%d linhas)  %8.2f ms\n", achados, comeco);
    const QString maiusculas
        = QStringLiteral("SELECT ID_CLIENTE FROM FSC_CLIENTES WHERE UPPER(TX_NOME) LIKE ? ORDER BY TX_NOME");
    const double semIndice = consulta(c, maiusculas, { QStringLiteral("MARI%") }, &achados);
    std::printf("piso:  UPPER(TX_NOME) LIKE 'MARI%%' sem indice (%d) %8.2f ms\n", achados, semIndice);
    c.executeDirect(
        QStringLiteral("CREATE INDEX IX_FSC_CLIENTES_TX_NOME_UP ON FSC_CLIENTES COMPUTED BY (UPPER(TX_NOME))"));
    c.clearStatements();
    const double comIndice = consulta(c, maiusculas, { QStringLiteral("MARI%") }, &achados);
    std::printf("piso:  UPPER(TX_NOME) LIKE 'MARI%%' com indice (%d) %8.2f ms\n", achados, comIndice);
    const double comecoMaiusculo
        = consulta(c, QStringLiteral("SELECT ID_CLIENTE FROM FSC_CLIENTES WHERE UPPER(TX_NOME) STARTING WITH ?"),
            { QStringLiteral("MARI") }, &achados);
    std::printf("piso:  UPPER(TX_NOME) STARTING WITH 'MARI' com indice (%d) %8.2f ms\n", achados, comecoMaiusculo);
    c.clearStatements();
    c.executeDirect(QStringLiteral("DROP INDEX IX_FSC_CLIENTES_TX_NOME_UP"));
    std::printf(
        "bruto: pico de memoria (VmHWM)                    %8.1f MB\n", double(Medidas::picoMemoriaKb()) / 1024.0);
    return 0;
}

bool criar(const QString &banco, int linhas)
{
    Connection c;
    ConnectionSettings cfg;
    cfg.location = banco;
    c.setErrorHandler([](const DatabaseError &e) { std::fprintf(stderr, "%s\n", qPrintable(e.text())); });
    QElapsedTimer relogio;
    relogio.start();
    if (!c.create(cfg) || !EsquemaBanco::Criar(c) || !ClientesExemplo::preencher(c, linhas))
        return false;
    std::printf("%d clientes gravados em %.1f s\n", linhas, double(relogio.elapsed()) / 1000.0);
    return true;
}

int medir(const QString &programa, const QString &banco)
{
    for (const QString &parte : { QStringLiteral("--bruto"), QStringLiteral("--lista") }) {
        QProcess filho;
        filho.setProcessChannelMode(QProcess::ForwardedChannels);
        filho.start(programa, { parte, banco });
        filho.waitForFinished(-1);
        if (filho.exitCode() != 0)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.erase(std::remove_if(args.begin() + 1, args.end(),
                   [](const QString &a) { return a.startsWith(QLatin1String("--benchmark")); }),
        args.end());
    if (args.value(1) == QLatin1String("--lista"))
        return lista(args.value(2));
    if (args.value(1) == QLatin1String("--bruto"))
        return bruto(args.value(2));
    if (args.value(1) == QLatin1String("--banco"))
        return medir(args.value(0), args.value(2));

    const int linhas = args.value(1).toInt() > 0 ? args.value(1).toInt() : 100000;
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("clientes.fdb"));
    if (!criar(banco, linhas))
        return 1;
    return medir(args.value(0), banco);
}
