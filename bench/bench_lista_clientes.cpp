// The client and prospect lists as their windows show them: clients of some
// two hundred columns, "SELECT * FROM FSC_CLIENTES ORDER BY TX_NOME COLLATE
// WIN_PTBR" (and the same over CRM_POTENCIAIS), in a grid (offscreen) with a
// name search box, over a dataset that keeps a bounded window of rows as the
// list windows do. Measured, each part in a process of its own:
//   - each list: opening to the first screen of rows painted, the count at
//     that moment, going to the last row (Ctrl+End) right after the first
//     screen, to the count complete (every key read, in the background) and
//     the longest pause of the event loop meanwhile, the last row and a jump
//     to the middle once the count is complete, the keystrokes of a name
//     search, and the peak memory;
//   - the query fetched raw through the Firebird client, and the floors of
//     the database: the first 50 rows in name order, COUNT(*), the keys in
//     the list's order, a prefix search with STARTING WITH on the name index,
//     and UPPER(TX_NOME) LIKE / STARTING WITH without and with the
//     expression index.
//
//   bench_lista_clientes [rows]                 fills a temporary database and measures
//   bench_lista_clientes --banco <db>           measures over a database filled before
//   bench_lista_clientes --preencher <db> <rows> [prospects]  fills a database to keep
//   bench_lista_clientes --lista <db> <table>   (internal) one list's part
//   bench_lista_clientes --bruto <db>           (internal) the database's part

#include "apoio/ClientesExemplo.h"
#include "apoio/Medidas.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/ListaLonga.h"
#include "data/SqlShape.h"
#include "data/SqlStatement.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/IncrementalSearch.h"
#include "system/EsquemaBanco.h"
#include "system/IndicesNome.h"
#include "system/OrdemNome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The query of a list window over the table.
QString consultaDa(const QString &tabela)
{
    return QStringLiteral("SELECT * FROM %1\nORDER BY %2").arg(tabela, OrdemNome(QStringLiteral("TX_NOME")));
}

const QString Consulta = consultaDa(QStringLiteral("FSC_CLIENTES"));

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

// Opens the list and paints its first screen; the time it took.
double abrir(Dataset &lista, DataGrid &grade)
{
    QElapsedTimer relogio;
    relogio.start();
    if (!lista.open())
        return -1;
    grade.grab(); // the first screen of rows painted
    return ms(relogio);
}

// Moves the list (as a key of the grid would) and paints; the time it took.
double irPara(Dataset &lista, DataGrid &grade, const std::function<void()> &mover)
{
    QElapsedTimer relogio;
    relogio.start();
    mover();
    QApplication::processEvents();
    grade.grab();
    return ms(relogio);
}

int lista(const QString &banco, const QString &tabela)
{
    Connection c;
    if (!conectar(c, banco))
        return 1;
    IndicesNome::Criar(c); // as the program's start does
    Dataset registros(&c);
    ListaLonga::Configurar(registros); // as the list windows read
    registros.setSql(consultaDa(tabela));
    DataSource fonte(&registros);
    DataGrid grade(&fonte);
    grade.setColumns({ GridColumn { tabela == QLatin1String("FSC_CLIENTES") ? QStringLiteral("CD_CLIENTE")
                                                                            : QStringLiteral("CD_POTENCIAL") },
        GridColumn { QStringLiteral("TX_NOME") }, GridColumn { QStringLiteral("TX_FANTASIA") },
        GridColumn { QStringLiteral("TX_CPF") }, GridColumn { QStringLiteral("TX_CIDADE") } });
    grade.resize(1000, 700);
    grade.show();
    QApplication::processEvents();

    // Going to the last row right after the first screen: the keys still to
    // come are read first.
    const double primeiras = abrir(registros, grade);
    if (primeiras < 0)
        return 1;
    const int contagemInicial = registros.rowsKnown();
    const double ultimaLogo = irPara(registros, grade, [&] { registros.last(); });

    // Opened again: the event loop's pulse while the count completes.
    const double primeirasDeNovo = abrir(registros, grade);
    QElapsedTimer relogio;
    relogio.start();
    QElapsedTimer pulso;
    pulso.start();
    double maiorPausa = 0;
    QTimer batida;
    QObject::connect(&batida, &QTimer::timeout, [&] {
        maiorPausa = std::max(maiorPausa, ms(pulso));
        pulso.restart();
    });
    batida.start(1);
    while (registros.isFetching())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    batida.stop();
    const double contagem = ms(relogio);
    const int total = registros.rowsKnown();
    const double ultima = irPara(registros, grade, [&] { registros.last(); });
    const bool ultimaCerta = registros.recNo() == total;
    const double meio = irPara(registros, grade, [&] { registros.moveTo(total / 2); });

    IncrementalSearch busca(&fonte, QStringLiteral("TX_NOME"));
    busca.show();
    QList<double> teclas;
    double pior = -1;
    QString piorTecla; // the text typed so far at the slowest key
    for (const QString &palavra : { QStringLiteral("marisol"), QStringLiteral("pedro"), QStringLiteral("vei"),
             QStringLiteral("çaca"), QStringLiteral("Dro sil"), QStringLiteral("zzz"), QStringLiteral("100%_") }) {
        const QList<double> tempos = digitar(busca, palavra);
        for (int i = 0; i < tempos.size(); ++i) {
            if (tempos[i] > pior) {
                pior = tempos[i];
                piorTecla = palavra.left(i + 1);
            }
        }
        teclas += tempos;
    }
    std::sort(teclas.begin(), teclas.end());
    double soma = 0;
    for (double t : teclas)
        soma += t;

    const QByteArray t = tabela.toLatin1();
    std::printf("%s: %d registros ao fim (%d na primeira tela), %d linhas guardadas\n", t.constData(), total,
        contagemInicial, registros.rowsHeld());
    std::printf("%s: primeira tela de linhas pintada      %8.1f ms (de novo %.1f ms)\n", t.constData(), primeiras,
        primeirasDeNovo);
    std::printf("%s: ultima linha logo apos a abertura    %8.1f ms\n", t.constData(), ultimaLogo);
    std::printf("%s: contagem completa em segundo plano   %8.1f ms\n", t.constData(), contagem);
    std::printf("%s: maior pausa da interface na contagem %8.1f ms\n", t.constData(), maiorPausa);
    std::printf("%s: ultima linha (Ctrl+End)              %8.1f ms%s\n", t.constData(), ultima,
        ultimaCerta ? "" : " (LINHA ERRADA)");
    std::printf("%s: salto ao meio da lista               %8.1f ms\n", t.constData(), meio);
    std::printf("%s: busca por nome, %d teclas: media %.1f ms, mediana %.1f ms, pior %.1f ms (\"%s\")\n", t.constData(),
        int(teclas.size()), soma / double(teclas.size()), teclas.at(teclas.size() / 2), teclas.last(),
        qPrintable(piorTecla));
    std::printf("%s: pico de memoria (VmHWM)              %8.1f MB\n", t.constData(),
        double(Medidas::picoMemoriaKb()) / 1024.0);
    return ultimaCerta ? 0 : 1;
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
    std::printf("piso:  50 primeiras na ordem da lista (WIN_PTBR)  %8.2f ms\n",
        consulta(c, QStringLiteral("SELECT FIRST 50 * FROM FSC_CLIENTES ORDER BY TX_NOME COLLATE WIN_PTBR")));
    int chaves = 0;
    const double todasChaves = consulta(c, SqlShape::keysOf(Consulta, QStringLiteral("ID_CLIENTE")), {}, &chaves);
    std::printf("piso:  as %d chaves na ordem da lista          %8.2f ms\n", chaves, todasChaves);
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
    c.executeDirect(QStringLiteral("DROP INDEX IX_FSC_CLIENTES_TX_NOME_UP"), true); // new databases have it
    c.clearStatements();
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
    std::printf(
        "bruto: pico de memoria (VmHWM)                    %8.1f MB\n", double(Medidas::picoMemoriaKb()) / 1024.0);
    return 0;
}

bool criar(const QString &banco, int linhas, int potenciais)
{
    Connection c;
    ConnectionSettings cfg;
    cfg.location = banco;
    c.setErrorHandler([](const DatabaseError &e) { std::fprintf(stderr, "%s\n", qPrintable(e.text())); });
    QElapsedTimer relogio;
    relogio.start();
    if (!c.create(cfg) || !EsquemaBanco::Criar(c) || !ClientesExemplo::preencher(c, linhas)
        || !ClientesExemplo::preencherPotenciais(c, potenciais))
        return false;
    std::printf(
        "%d clientes e %d potenciais gravados em %.1f s\n", linhas, potenciais, double(relogio.elapsed()) / 1000.0);
    return true;
}

int medir(const QString &programa, const QString &banco)
{
    const QList<QStringList> partes
        = { { QStringLiteral("--bruto"), banco }, { QStringLiteral("--lista"), banco, QStringLiteral("FSC_CLIENTES") },
              { QStringLiteral("--lista"), banco, QStringLiteral("CRM_POTENCIAIS") } };
    for (const QStringList &parte : partes) {
        if (qEnvironmentVariableIsSet("BENCH_SO_LISTAS") && parte.first() == QLatin1String("--bruto"))
            continue;
        QProcess filho;
        filho.setProcessChannelMode(QProcess::ForwardedChannels);
        filho.start(programa, parte);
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
        return lista(args.value(2), args.value(3));
    if (args.value(1) == QLatin1String("--preencher"))
        return criar(args.value(2), args.value(3).toInt(),
                   args.value(4).toInt() > 0 ? args.value(4).toInt() : args.value(3).toInt())
            ? 0
            : 1;
    if (args.value(1) == QLatin1String("--bruto"))
        return bruto(args.value(2));
    if (args.value(1) == QLatin1String("--banco"))
        return medir(args.value(0), args.value(2));

    const int linhas = args.value(1).toInt() > 0 ? args.value(1).toInt() : 100000;
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("clientes.fdb"));
    if (!criar(banco, linhas, linhas))
        return 1;
    return medir(args.value(0), banco);
}
