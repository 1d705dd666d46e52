/*
 * Tests the maintenance that runs when the sibling product modules are built on a test system. It
 * checks that default rows are seeded, that product types and service numbering are derived from
 * existing rows, and that renamed counters and column corrections are applied. It also checks that
 * indexes are added only when no other connection exists, and that a missing table stops the
 * program. QtTest calls init before each test, so every test starts from a fresh empty database;
 * each test then builds the modules through criarModulos, which is what triggers the maintenance.
 * Results are read back through linhas as "|"-joined strings and compared, while retrato snapshots
 * table counts and counters so that a rebuild or restart can be shown to change nothing.
 */
#include "app/Inicializacao.h"
#include "app/ufrmRelvanta.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmDorvika.h"
#include "suite/udtmMerka.h"
#include "suite/udtmTalvo.h"

#include "support/system/SistemaTeste.h"

#include <QFile>
#include <QTest>

// The sibling products' modules: their datasets with the record rules, the
// client details that follow the finance module's client, and the start-up
// maintenance that brings a database up to date once and then changes
// nothing more.
class TestManutencao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs init before and cleanup after every test function and every data row, so no
    // state leaks between rows.
    void init();
    void cleanup();
    void bancoVazioRecebeLinhasPadraoUmaVez();
    void produtosRecebemSeuTipo();
    void tiposExistentesPreservamProdutos();
    void numeracaoContinuaDoUltimoCodigo_data();
    void numeracaoContinuaDoUltimoCodigo();
    void numeracaoExistenteNaoMuda();
    void contadoresRenomeados_data();
    void contadoresRenomeados();
    void correcoesToleramColunaAusente_data();
    void correcoesToleramColunaAusente();
    void indicesDaPartida_data();
    void indicesDaPartida();
    void bancoSemTabelasDosProdutos_data();
    void bancoSemTabelasDosProdutos();
    void regrasDosDatasets_data();
    void regrasDosDatasets();
    void indicacaoNoPontoDeVenda_data();
    void indicacaoNoPontoDeVenda();
    void detalhesSeguemOCliente();
    void aplicacaoCriaOsModulos();

private:
    // Groups the modules that are built together, so that one reset destroys all of them before
    // the system they refer to.
    struct Modulos
    {
        explicit Modulos(TdtmSistema &s)
            : fiscaloria(s)
            , talvo(s)
            , merka(s, fiscaloria)
            , dorvika(s, fiscaloria)
        {
        }
        // Members are constructed in declaration order, not initializer order, so fiscaloria must
        // stay declared before merka and dorvika, which receive it in their constructors.
        TdtmFiscaloria fiscaloria;
        TdtmTalvo talvo;
        TdtmMerka merka;
        TdtmDorvika dorvika;
    };

    // Dereferences m_teste, so it is valid only between init and cleanup.
    TdtmSistema &sistema() { return *m_teste->sistema; }
    void criarModulos();
    // Runs a parameterized statement on the system's connection; the result is false on failure,
    // which is why callers wrap it in QVERIFY.
    bool executar(const QString &sql, const QVector<QVariant> &valores = {});
    QStringList linhas(const QString &sql);
    QStringList retrato();
    // The prompter records messages instead of showing them, so an empty list means the
    // maintenance raised no dialog.
    QList<ShownMessage> &mensagens() { return m_teste->services.prompter->shown; }
    // The test clock holds a fixed instant, which lets stamps written by the maintenance be
    // compared exactly with it.
    QDateTime agora() const { return m_teste->services.clock->current; }
    // Checks for the file the error handler writes to the program folder; its absence means
    // nothing was logged.
    bool logGravado() const { return QFile::exists(m_teste->programa.file("log/log_20240131.txt")); }

    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<Modulos> m_modulos;
};

void TestManutencao::init()
{
    // Starts the system on an empty database, so every test sees the same blank tables before it
    // inserts its own rows.
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
}

void TestManutencao::cleanup()
{
    // Modules hold a reference to the system, so they are destroyed first; reversing these two
    // resets would leave them pointing at a freed system.
    m_modulos.reset();
    m_teste.reset();
}

void TestManutencao::criarModulos()
{
    // Destroys the old modules before the new ones are built, so two sets never live on the same
    // system at once and their constructors' maintenance never overlaps.
    m_modulos.reset();
    m_modulos = std::make_unique<Modulos>(sistema());
}

bool TestManutencao::executar(const QString &sql, const QVector<QVariant> &valores)
{
    return sistema().IBODatabase.execute(sql, valores);
}

// Each row of a query as its values joined by "|", nulls as "null".
QStringList TestManutencao::linhas(const QString &sql)
{
    Dataset consulta(&sistema().IBODatabase);
    consulta.setSql(sql);
    // A failed open yields a single marker row rather than an empty list, so a broken query can
    // never match an expected empty result.
    if (!consulta.open())
        return { QStringLiteral("<erro>") };
    QStringList resultado;
    for (int r = 0; r < consulta.recordCount(); ++r) {
        QStringList valores;
        for (int c = 0; c < consulta.fieldCount(); ++c) {
            const QVariant v = consulta.valueAt(r, c);
            valores << (v.isNull() ? QStringLiteral("null") : v.toString());
        }
        resultado << valores.join(QLatin1Char('|'));
    }
    return resultado;
}

QStringList TestManutencao::retrato()
{
    QStringList r;
    // Snapshots row counts as "TABLE=n"; after the first build MRK_SERIES gives "MRK_SERIES=1".
    // The counter and numbering rows are appended ordered by table, so equal snapshots mean
    // nothing was added, removed or renumbered.
    for (const char *tabela : { "MRK_SERIES", "MRK_TIPOS", "MRK_PRODUTOS", "DRV_CONFIGURACAO", "SIS_NUMERACAO" })
        r << QLatin1String(tabela) + QLatin1Char('=')
                + linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).value(0);
    r << linhas(QStringLiteral("SELECT TX_TABELA, ID_CODIGO FROM SIS_CODIGOS ORDER BY TX_TABELA"));
    r << linhas(QStringLiteral("SELECT TX_TABELA, CD_NUMERACAO FROM SIS_NUMERACAO ORDER BY TX_TABELA"));
    return r;
}

void TestManutencao::bancoVazioRecebeLinhasPadraoUmaVez()
{
    criarModulos();
    QVERIFY(mensagens().isEmpty());
    Connection &c = sistema().IBODatabase;

    // The single default series gets id 1, user 0 and no description.
    QCOMPARE(linhas("SELECT ID_SERIE, CD_SERIE, TP_SITUACAO, ID_USUARIO, TX_DESCRICAO FROM MRK_SERIES"),
        QStringList { "1|A-1|A|0|null" });
    // The MRK_SERIES counter ends at 1, the id just used, so the next series appended through a
    // dataset receives 2.
    QCOMPARE(c.selectRow("SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'MRK_SERIES'").value(0).toInt(), 1);
    QCOMPARE(c.selectRow("SELECT DT_ATUALIZACAO FROM MRK_SERIES").value(0).toDateTime(), agora());

    QCOMPARE(linhas("SELECT ID_TIPO, TX_DESCRICAO, TP_SITUACAO FROM MRK_TIPOS ORDER BY ID_TIPO"),
        QStringList({ "1|Revenda|A", "2|Fabricado|A", "3|Matéria-Prima|A", "4|Componente|A", "5|Consumo|A" }));
    // Five types were seeded, so the counter stands at 5 and every type carries the clock's
    // instant.
    QCOMPARE(c.selectRow("SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'MRK_TIPOS'").value(0).toInt(), 5);
    QCOMPARE(c.selectRow("SELECT COUNT(*) FROM MRK_TIPOS WHERE DT_ATUALIZACAO = ?", { agora() }).value(0).toInt(), 5);

    QCOMPARE(linhas("SELECT ID_CONFIGURACAO FROM DRV_CONFIGURACAO"), QStringList { "1" });

    // Each service table gets a numbering row starting at 00000, marked automatic, stamped with
    // the clock and user 0.
    QCOMPARE(linhas("SELECT TX_TABELA, TX_DESCRICAO, CD_NUMERACAO, TP_AUTOMATICO FROM SIS_NUMERACAO "
                    "ORDER BY TX_TABELA"),
        QStringList({ "DRV_NOTAS|Notas de Serviço|00000|S", "DRV_ORCAMENTOS|Orçamentos de Serviço|00000|S",
            "DRV_ORDENS|Ordens de Serviço|00000|S" }));
    QCOMPARE(c.selectRow("SELECT COUNT(*) FROM SIS_NUMERACAO WHERE DT_ATUALIZACAO = ? AND ID_USUARIO = 0", { agora() })
                 .value(0)
                 .toInt(),
        3);

    // A second build on the same database must leave the snapshot equal, which shows the seeding
    // runs only when rows are missing.
    const QStringList antes = retrato();
    criarModulos();
    QCOMPARE(retrato(), antes);
    m_modulos.reset();
    // Closing and starting the system again reopens the same database, so the seeding must not
    // repeat after a restart either.
    m_teste->encerrar();
    m_teste->iniciar();
    criarModulos();
    QCOMPARE(retrato(), antes);
    QVERIFY(mensagens().isEmpty());
}

void TestManutencao::produtosRecebemSeuTipo()
{
    // Traced against the result: R and null map to type 1, F to 2, M to 3, C to 4, S to 5, and an
    // unknown X leaves the type null.
    const QVariantList tipos { "R", QVariant(), "F", "M", "C", "S", "X" };
    for (int i = 0; i < tipos.size(); ++i)
        QVERIFY(executar("INSERT INTO MRK_PRODUTOS (ID_PRODUTO, TP_PRODUTO) VALUES (?, ?)", { i + 1, tipos[i] }));
    criarModulos();
    QCOMPARE(linhas("SELECT ID_PRODUTO, ID_TIPO FROM MRK_PRODUTOS ORDER BY ID_PRODUTO"),
        QStringList({ "1|1", "2|1", "3|2", "4|3", "5|4", "6|5", "7|null" }));
}

// Once MRK_TIPOS holds any row, no default types are added and products keep their types, so
// product 2 stays null despite its F.
void TestManutencao::tiposExistentesPreservamProdutos()
{
    QVERIFY(executar("INSERT INTO MRK_TIPOS (ID_TIPO, TX_DESCRICAO) VALUES (40, 'Outros')"));
    QVERIFY(executar("INSERT INTO MRK_PRODUTOS (ID_PRODUTO, ID_TIPO, TP_PRODUTO) VALUES (1, 40, 'R')"));
    QVERIFY(executar("INSERT INTO MRK_PRODUTOS (ID_PRODUTO, ID_TIPO, TP_PRODUTO) VALUES (2, NULL, 'F')"));
    criarModulos();
    QCOMPARE(linhas("SELECT ID_TIPO, TX_DESCRICAO FROM MRK_TIPOS"), QStringList { "40|Outros" });
    QCOMPARE(
        linhas("SELECT ID_PRODUTO, ID_TIPO FROM MRK_PRODUTOS ORDER BY ID_PRODUTO"), QStringList({ "1|40", "2|null" }));
}

// The numbering takes the greatest code, 00123 among 00007, 00123 and 00045 whatever the insert
// order. When the greatest code is not a number (X1 beside 00012), it starts at 00000. A short
// code like 7 is padded to 00007, and 99999 continues to 100000 rather than wrapping.
void TestManutencao::numeracaoContinuaDoUltimoCodigo_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("numeracao");
    QTest::addColumn<QString>("proximo");
    QTest::newRow("ordens") << "DRV_ORDENS"
                            << "ID_ORDEMSERVICO, CD_ORDEMSERVICO" << QStringList { "00007", "00123", "00045" }
                            << "00123"
                            << "00124";
    QTest::newRow("ultimo codigo nao numerico")
        << "DRV_ORCAMENTOS"
        << "ID_ORCAMENTO, CD_ORCAMENTO" << QStringList { "00012", "X1" } << "00000"
        << "00001";
    QTest::newRow("codigo sem zeros") << "DRV_NOTAS"
                                      << "ID_NOTA, CD_NOTA" << QStringList { "7" } << "00007"
                                      << "00008";
    QTest::newRow("passa de cinco digitos") << "DRV_NOTAS"
                                            << "ID_NOTA, CD_NOTA" << QStringList { "99999" } << "99999"
                                            << "100000";
}

void TestManutencao::numeracaoContinuaDoUltimoCodigo()
{
    QFETCH(QString, tabela);
    QFETCH(QString, colunas);
    QFETCH(QStringList, codigos);
    QFETCH(QString, numeracao);
    QFETCH(QString, proximo);
    // Rows get ids 1, 2, 3 in the order of the list, so insert order differs from code order in
    // the first row.
    for (int i = 0; i < codigos.size(); ++i)
        QVERIFY(
            executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?)").arg(tabela, colunas), { i + 1, codigos[i] }));
    criarModulos();
    QCOMPARE(linhas("SELECT CD_NUMERACAO, TP_AUTOMATICO FROM SIS_NUMERACAO WHERE TX_TABELA = '" + tabela + "'"),
        QStringList { numeracao + "|S" });
    // GerarNumeracao hands out the code after the stored one, which proves the stored value is
    // what later numbering continues from.
    QCOMPARE(sistema().GerarNumeracao(tabela), proximo);
}

// An existing numbering row is kept as it is, even though its 00050 lags behind the order 00123
// and it is not automatic; only the two absent tables are added.
void TestManutencao::numeracaoExistenteNaoMuda()
{
    QVERIFY(executar("INSERT INTO SIS_NUMERACAO (TX_TABELA, TX_DESCRICAO, CD_NUMERACAO, TP_AUTOMATICO) "
                     "VALUES ('DRV_ORDENS', 'Minhas ordens', '00050', 'N')"));
    QVERIFY(executar("INSERT INTO DRV_ORDENS (ID_ORDEMSERVICO, CD_ORDEMSERVICO) VALUES (1, '00123')"));
    criarModulos();
    QCOMPARE(linhas("SELECT TX_TABELA, TX_DESCRICAO, CD_NUMERACAO, TP_AUTOMATICO FROM SIS_NUMERACAO "
                    "ORDER BY TX_TABELA"),
        QStringList({ "DRV_NOTAS|Notas de Serviço|00000|S", "DRV_ORCAMENTOS|Orçamentos de Serviço|00000|S",
            "DRV_ORDENS|Minhas ordens|00050|N" }));
}

// A counter stored under the singular name is moved to the plural name with its value; when both
// names already exist, neither is touched.
void TestManutencao::contadoresRenomeados_data()
{
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QStringList>("depois");
    QTest::newRow("orcamento no singular") << QStringList { "MRK_ORCAMENTO|17" } << QStringList { "MRK_ORCAMENTOS|17" };
    QTest::newRow("estoque no singular") << QStringList { "MRK_ESTOQUE|4" } << QStringList { "MRK_ESTOQUES|4" };
    QTest::newRow("os dois no singular") << QStringList { "MRK_ESTOQUE|4", "MRK_ORCAMENTO|9" }
                                         << QStringList { "MRK_ESTOQUES|4", "MRK_ORCAMENTOS|9" };
    QTest::newRow("sem o singular") << QStringList { "MRK_ORCAMENTOS|3" } << QStringList { "MRK_ORCAMENTOS|3" };
    QTest::newRow("singular e plural: nada muda") << QStringList { "MRK_ORCAMENTO|5", "MRK_ORCAMENTOS|9" }
                                                  << QStringList { "MRK_ORCAMENTO|5", "MRK_ORCAMENTOS|9" };
}

void TestManutencao::contadoresRenomeados()
{
    QFETCH(QStringList, antes);
    QFETCH(QStringList, depois);
    for (const QString &contador : std::as_const(antes)) {
        const QStringList partes = contador.split(QLatin1Char('|'));
        QVERIFY(
            executar("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES (?, ?)", { partes[0], partes[1].toInt() }));
    }
    criarModulos();
    // STARTING WITH catches both the singular and the plural names in one query.
    QCOMPARE(linhas("SELECT TX_TABELA, ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA STARTING WITH 'MRK_ORCAMENTO' "
                    "OR TX_TABELA STARTING WITH 'MRK_ESTOQUE' ORDER BY TX_TABELA"),
        depois);
    QVERIFY(mensagens().isEmpty());
    QVERIFY(!logGravado());
}

void TestManutencao::correcoesToleramColunaAusente_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    // Empty strings mean no column is dropped, so every correction is checked.
    QTest::newRow("banco completo") << ""
                                    << "";
    QTest::newRow("sem inicio de venda") << "MRK_PONTOSVENDA"
                                         << "TP_VENDA_INICIO";
    QTest::newRow("sem aplicacao") << "MRK_CONFIGURACAO"
                                   << "TP_APLICACAO";
    QTest::newRow("sem serie nas vendas") << "MRK_VENDAS"
                                          << "ID_SERIE";
}

void TestManutencao::correcoesToleramColunaAusente()
{
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    // Each table gets one row that needs a correction and one that must stay as it is.
    QVERIFY(executar("INSERT INTO MRK_CONFIGURACAO (ID_CONFIGURACAO, TP_APLICACAO) VALUES (1, NULL)"));
    QVERIFY(executar("INSERT INTO MRK_CONFIGURACAO (ID_CONFIGURACAO, TP_APLICACAO) VALUES (2, 'X')"));
    QVERIFY(executar("INSERT INTO MRK_VENDAS (ID_VENDA, ID_SERIE) VALUES (1, NULL)"));
    QVERIFY(executar("INSERT INTO MRK_VENDAS (ID_VENDA, ID_SERIE) VALUES (2, 5)"));
    QVERIFY(executar("INSERT INTO MRK_PONTOSVENDA (ID_PONTOVENDA, TP_VENDA_INICIO) VALUES (1, NULL)"));
    QVERIFY(executar("INSERT INTO MRK_PONTOSVENDA (ID_PONTOVENDA, TP_VENDA_INICIO) VALUES (2, 'C')"));
    QVERIFY(executar("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_LANCAMENTO) VALUES (1, 'SNF')"));
    QVERIFY(executar("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_LANCAMENTO) VALUES (2, 'FSC')"));
    if (!coluna.isEmpty()) {
        // A database without the column has no index on it either.
        const QStringList indices
            = linhas(QStringLiteral("SELECT I.RDB$INDEX_NAME FROM RDB$INDICES I JOIN "
                                    "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                    "WHERE I.RDB$RELATION_NAME = '%1' AND S.RDB$FIELD_NAME = '%2'")
                         .arg(tabela, coluna));
        // Firebird stores index names as fixed-width text padded with spaces, so they are trimmed
        // before being used in DROP INDEX.
        for (const QString &indice : indices)
            QVERIFY(sistema().IBODatabase.executeDirect(QStringLiteral("DROP INDEX ") + indice.trimmed()));
        // Definition changes go through executeDirect, and the indexes had to be dropped first
        // because a column with an index cannot be dropped.
        QVERIFY(sistema().IBODatabase.executeDirect(QStringLiteral("ALTER TABLE %1 DROP %2").arg(tabela, coluna)));
    }

    criarModulos();
    QVERIFY(mensagens().isEmpty());
    QVERIFY(!logGravado());
    // Expected values after the maintenance: null TP_APLICACAO becomes C while X stays, null
    // ID_SERIE becomes 1 while 5 stays, null TP_VENDA_INICIO becomes B while C stays, and SNF
    // becomes DRV while FSC stays.
    const struct
    {
        const char *tabela, *coluna, *chave, *esperado;
    } correcoes[] = {
        { "MRK_CONFIGURACAO", "TP_APLICACAO", "ID_CONFIGURACAO", "C,X" },
        { "MRK_VENDAS", "ID_SERIE", "ID_VENDA", "1,5" },
        { "MRK_PONTOSVENDA", "TP_VENDA_INICIO", "ID_PONTOVENDA", "B,C" },
        { "FSC_RECEBIMENTOS", "TP_LANCAMENTO", "ID_RECEBIMENTO", "DRV,FSC" },
    };
    for (const auto &c : correcoes) {
        // The dropped column cannot be read, so only its correction is skipped; the remaining ones
        // must still have been made.
        if (coluna == QLatin1String(c.coluna))
            continue;
        QCOMPARE(linhas(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                            .arg(QLatin1String(c.coluna), QLatin1String(c.tabela), QLatin1String(c.chave)))
                     .join(QLatin1Char(',')),
            QLatin1String(c.esperado));
    }
    // Numbering is still seeded, showing that a missing column does not stop the rest of the
    // maintenance.
    QCOMPARE(linhas("SELECT COUNT(*) FROM SIS_NUMERACAO"), QStringList { "3" });
}

void TestManutencao::indicesDaPartida_data()
{
    QTest::addColumn<bool>("semIndices");
    QTest::addColumn<int>("outraEstacao"); // 0 none, 1 connected, 2 writing receivables
    QTest::addColumn<bool>("criados");
    // A new database already has the indexes, and keeps them even while another station is
    // connected; only an old database alone on the server gets them created.
    QTest::newRow("banco novo") << false << 0 << true;
    QTest::newRow("banco antigo") << true << 0 << true;
    QTest::newRow("banco antigo, outra estação conectada") << true << 1 << false;
    QTest::newRow("banco antigo, outra estação gravando recebimentos") << true << 2 << false;
    QTest::newRow("banco novo, outra estação conectada") << false << 1 << true;
}

// The corrections run at every start (the service invoices' tag of the
// receivables, the sales without a series) and the account lists are
// served by indexes: a new database has them, an older one gets them at
// start-up, but only while no other workstation is connected; the start
// then goes on without waiting, and the corrections are made all the same.
void TestManutencao::indicesDaPartida()
{
    QFETCH(bool, semIndices);
    QFETCH(int, outraEstacao);
    QFETCH(bool, criados);
    const QStringList indices { "IX_FSC_RECEBIMENTOS_TP_LANC", "IX_MRK_VENDAS_ID_SERIE", "IX_FSC_PLANOCONTAS_TP_GRUPO",
        "IX_FSC_PLANOCONTAS_TP_CONTACOR" };
    if (semIndices) {
        for (const QString &indice : indices)
            QVERIFY(sistema().IBODatabase.executeDirect(QStringLiteral("DROP INDEX ") + indice));
    }
    QVERIFY(executar("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_LANCAMENTO) VALUES (1, 'SNF')"));
    QVERIFY(executar("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_LANCAMENTO) VALUES (2, 'FSC')"));
    QVERIFY(executar("INSERT INTO MRK_VENDAS (ID_VENDA, ID_SERIE) VALUES (1, NULL)"));
    // Stands for another workstation on the same database; it stays closed when outraEstacao is 0.
    Connection outra;
    if (outraEstacao > 0) {
        QVERIFY(outra.open(sistema().IBODatabase.settings()));
        // An insert not yet committed holds the table for writing.
        if (outraEstacao == 2)
            QVERIFY(outra.beginUnit()
                && outra.execute(QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_LANCAMENTO) "
                                                "VALUES (3, 'FSC')")));
    }

    criarModulos();
    QVERIFY(mensagens().isEmpty());
    QVERIFY(!logGravado());
    for (const QString &indice : indices)
        QCOMPARE(linhas(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(indice)),
            QStringList { criados ? "1" : "0" });
    // The corrections are made in every row, even while the other station holds an uncommitted
    // insert on FSC_RECEBIMENTOS.
    QCOMPARE(
        linhas("SELECT TP_LANCAMENTO FROM FSC_RECEBIMENTOS ORDER BY ID_RECEBIMENTO"), (QStringList { "DRV", "FSC" }));
    QCOMPARE(linhas("SELECT ID_SERIE FROM MRK_VENDAS"), QStringList { "1" });
    // Rolling back discards row 3 before outra goes out of scope, so it never lands in the table.
    if (outraEstacao == 2)
        outra.rollbackUnit();
}

void TestManutencao::bancoSemTabelasDosProdutos_data()
{
    QTest::addColumn<QString>("tabela");
    // True means the missing table must stop the program; false means the maintenance only skips
    // the corrections that involve it.
    QTest::addColumn<bool>("para");
    QTest::newRow("series") << "MRK_SERIES" << true;
    QTest::newRow("tipos") << "MRK_TIPOS" << true;
    QTest::newRow("produtos") << "MRK_PRODUTOS" << true;
    QTest::newRow("configuracao de servicos") << "DRV_CONFIGURACAO" << true;
    QTest::newRow("ordens de servico") << "DRV_ORDENS" << true;
    QTest::newRow("vendas") << "MRK_VENDAS" << false;
    QTest::newRow("pontos de venda") << "MRK_PONTOSVENDA" << false;
}

// Databases that lack a table the maintenance reads or fills through the
// datasets or the free query are not supported: the error handler stops
// the program. Corrections of the script runner are skipped.
void TestManutencao::bancoSemTabelasDosProdutos()
{
    QFETCH(QString, tabela);
    QFETCH(bool, para);
    QVERIFY(sistema().IBODatabase.executeDirect(QStringLiteral("DROP TABLE ") + tabela));
    if (!para) {
        criarModulos();
        QVERIFY(mensagens().isEmpty());
        QVERIFY(!logGravado());
        return;
    }
    // The error handler's stop surfaces as ProcessTerminated in the test system. Exactly one error
    // message must be shown, and the log must name the missing table.
    QVERIFY_THROWS_EXCEPTION(ProcessTerminated, criarModulos());
    QCOMPARE(mensagens().size(), 1);
    QCOMPARE(mensagens().first().type, MessageType::Error);
    QVERIFY(mensagens().first().text.startsWith(QStringLiteral("Ocorreu uma inconsistência")));
    QVERIFY(m_teste->programa.read("log/log_20240131.txt").contains(tabela.toLatin1()));
}

// For each dataset: its owning module, its name, key field, counter name in SIS_CODIGOS, the
// defaults expected right after append (nulo asserts a field left null), and whether post stamps
// user and date.
void TestManutencao::regrasDosDatasets_data()
{
    QTest::addColumn<QString>("modulo");
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<QVariantMap>("padroes");
    QTest::addColumn<bool>("carimbo");
    const QVariant nulo;
    QTest::newRow("vendedores") << "dtmMerka"
                                << "tblVendedores"
                                << "ID_VENDEDOR"
                                << "MRK_VENDEDORES" << QVariantMap { { "TP_VENDEDOR", "V" }, { "TP_SITUACAO", "A" } }
                                << true;
    QTest::newRow("cfop") << "dtmMerka"
                          << "tblCFOP"
                          << "ID_CFOP"
                          << "MRK_CFOP" << QVariantMap { { "TP_ICMS", "S" }, { "TP_IPI", "S" }, { "TP_NF", nulo } }
                          << true;
    QTest::newRow("rotas") << "dtmMerka"
                           << "tblRotas"
                           << "ID_ROTA"
                           << "MRK_ROTAS" << QVariantMap { { "TP_SITUACAO", nulo } } << true;
    QTest::newRow("pontos de venda") << "dtmMerka"
                                     << "tblPontosVenda"
                                     << "ID_PONTOVENDA"
                                     << "MRK_PONTOSVENDA" << QVariantMap {} << true;
    QTest::newRow("indicacoes") << "dtmMerka"
                                << "tblIndicacoes"
                                << "ID_INDICACAO"
                                << "MRK_INDICACOES" << QVariantMap { { "ID_CENTROCUSTO", nulo } } << true;
    QTest::newRow("movimento sem carimbo") << "dtmMerka"
                                           << "tblClientesMovimento"
                                           << "ID_ITEM"
                                           << "MRK_CLIENTES_MOVIMENTO" << QVariantMap {} << false;
    QTest::newRow("series") << "dtmMerka"
                            << "tblSeries"
                            << "ID_SERIE"
                            << "MRK_SERIES" << QVariantMap { { "CD_SERIE", "A-1" }, { "TP_SITUACAO", "A" } } << true;
    QTest::newRow("tipos") << "dtmMerka"
                           << "tblTipos"
                           << "ID_TIPO"
                           << "MRK_TIPOS" << QVariantMap { { "TP_SITUACAO", "A" } } << true;
    QTest::newRow("equipamentos") << "dtmDorvika"
                                  << "tblClientesEquipamentos"
                                  << "ID_EQUIPAMENTO"
                                  << "DRV_EQUIPAMENTOS" << QVariantMap {} << true;
    QTest::newRow("ordens de servico") << "dtmDorvika"
                                       << "tblOrdens"
                                       << "ID_ORDEMSERVICO"
                                       << "DRV_ORDENS" << QVariantMap {} << true;
    QTest::newRow("funcoes") << "dtmTalvo"
                             << "tblFuncoes"
                             << "ID_FUNCAO"
                             << "TLV_FUNCOES" << QVariantMap { { "TP_SITUACAO", nulo } } << true;
}

void TestManutencao::regrasDosDatasets()
{
    QFETCH(QString, modulo);
    QFETCH(QString, dataset);
    QFETCH(QString, chave);
    QFETCH(QString, contador);
    QFETCH(QVariantMap, padroes);
    QFETCH(bool, carimbo);
    criarModulos();
    // A user id other than the maintenance's 0, so the stamp written on post can be told apart
    // from seeded rows.
    sistema().IdUsuarioAtual = 7;
    QObject *dono = modulo == QLatin1String("dtmMerka") ? static_cast<QObject *>(&m_modulos->merka)
        : modulo == QLatin1String("dtmDorvika")         ? static_cast<QObject *>(&m_modulos->dorvika)
                                                        : static_cast<QObject *>(&m_modulos->talvo);
    // Confirms that the module chosen by name really carries that object name, so a mismatch in
    // the data fails here.
    QCOMPARE(dono->objectName(), modulo);
    // Only direct children count, so the dataset must be owned by the module itself.
    auto *ds = dono->findChild<Dataset *>(dataset, Qt::FindDirectChildrenOnly);
    QVERIFY(ds);
    Connection &c = sistema().IBODatabase;
    const QString lerContador = QStringLiteral("SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = ?");
    // Reads the counter before appending; with no counter row value(0) is invalid and gives 0.
    // MRK_SERIES reads 1 after seeding, so the new series must get 2.
    const int ultimo = c.selectRow(lerContador, { contador }).value(0).toInt();

    QVERIFY(ds->open());
    QVERIFY(ds->append());
    // Append already fills the key with counter plus one, before anything is posted.
    QCOMPARE(ds->value(chave).toInt(), ultimo + 1);
    for (auto it = padroes.cbegin(); it != padroes.cend(); ++it)
        QCOMPARE(ds->value(it.key()), it.value());
    QVERIFY(ds->post());
    // After post the counter holds the key just used, so two appends never share an id.
    QCOMPARE(c.selectRow(lerContador, { contador }).value(0).toInt(), ultimo + 1);
    // Reads back from the table the dataset writes to, using the key assigned on append.
    const QVector<QVariant> gravado = c.selectRow(
        QStringLiteral("SELECT ID_USUARIO, DT_ATUALIZACAO FROM %1 WHERE %2 = ?").arg(ds->updateTable(), chave),
        { ultimo + 1 });
    QCOMPARE(gravado.size(), 2);
    if (carimbo) {
        QCOMPARE(gravado[0].toInt(), 7);
        QCOMPARE(gravado[1].toDateTime(), agora());
    } else {
        // Datasets without the stamp leave both columns null.
        QVERIFY(gravado[0].isNull() && gravado[1].isNull());
    }
}

void TestManutencao::indicacaoNoPontoDeVenda_data()
{
    QTest::addColumn<QString>("moduloAtual");
    QTest::addColumn<QVariant>("centroCusto");
    // In the point-of-sale module an indication inherits the cost centre of the current point of
    // sale; in the other module it stays null.
    QTest::newRow("ponto de venda") << "PDV" << QVariant(34);
    QTest::newRow("relvanta") << "RELVANTA" << QVariant();
}

void TestManutencao::indicacaoNoPontoDeVenda()
{
    QFETCH(QString, moduloAtual);
    QFETCH(QVariant, centroCusto);
    QVERIFY(executar("INSERT INTO MRK_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, ID_CENTROCUSTO) VALUES (1, 'LOJA A', 12)"));
    QVERIFY(executar("INSERT INTO MRK_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, ID_CENTROCUSTO) VALUES (2, 'LOJA B', 34)"));
    criarModulos();
    sistema().ModuloAtual = moduloAtual;
    TdtmMerka &merka = m_modulos->merka;
    QVERIFY(merka.tblPontosVenda->open());
    // Moving to LOJA B makes 34, not 12 from the first row, the expected value, which proves the
    // current record is the one used.
    QVERIFY(merka.tblPontosVenda->locate("ID_PONTOVENDA", 2));
    QVERIFY(merka.tblIndicacoes->open());
    QVERIFY(merka.tblIndicacoes->append());
    QCOMPARE(merka.tblIndicacoes->value("ID_CENTROCUSTO"), centroCusto);
}

void TestManutencao::detalhesSeguemOCliente()
{
    QVERIFY(executar("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (1, 'BRUNO')"));
    QVERIFY(executar("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (2, 'ANA')"));
    // Items 10 and 11 belong to client 2 and item 12 to client 1; the equipment row belongs to
    // client 1.
    const std::pair<int, int> itens[] = { { 10, 2 }, { 11, 2 }, { 12, 1 } };
    for (const auto &[item, cliente] : itens)
        QVERIFY(executar("INSERT INTO MRK_CLIENTES_MOVIMENTO (ID_ITEM, ID_CLIENTE) VALUES (?, ?)", { item, cliente }));
    QVERIFY(executar("INSERT INTO DRV_EQUIPAMENTOS (ID_EQUIPAMENTO, ID_CLIENTE, TX_DESCRICAO) VALUES (20, 1, 'TV')"));
    criarModulos();
    Dataset *clientes = m_modulos->fiscaloria.tblClientes;
    Dataset *movimento = m_modulos->merka.tblClientesMovimento;
    Dataset *equipamentos = m_modulos->dorvika.tblClientesEquipamentos;
    // Sorts the detail values, so the check does not depend on the order in which detail rows come
    // back.
    const auto valores = [](Dataset *ds, const char *campo) {
        QStringList v;
        for (int r = 0; r < ds->recordCount(); ++r)
            v << ds->valueAt(r, ds->fieldIndex(QLatin1String(campo))).toString();
        v.sort();
        return v;
    };
    QVERIFY(clientes->open());
    QVERIFY(movimento->open());
    QVERIFY(equipamentos->open());
    // ANA comes first although its id is 2, so the detail datasets must follow the current master
    // record rather than the first id.
    QCOMPARE(clientes->value("TX_NOME").toString(), QStringLiteral("ANA"));
    QCOMPARE(valores(movimento, "ID_ITEM"), QStringList({ "10", "11" }));
    QVERIFY(equipamentos->isEmpty());

    // Moving the master refreshes both detail datasets to BRUNO's rows.
    clientes->next();
    QCOMPARE(clientes->value("TX_NOME").toString(), QStringLiteral("BRUNO"));
    QCOMPARE(valores(movimento, "ID_ITEM"), QStringList { "12" });
    QCOMPARE(valores(equipamentos, "TX_DESCRICAO"), QStringList { "TV" });

    // A new detail row takes the current master's key; cancel discards it, so nothing is written.
    QVERIFY(movimento->append());
    QCOMPARE(movimento->value("ID_CLIENTE").toInt(), 1);
    movimento->cancel();
}

void TestManutencao::aplicacaoCriaOsModulos()
{
    // The test system is closed before the full application starts on the same program and etc
    // folders.
    m_teste->encerrar();
    std::unique_ptr<Aplicacao> app
        = IniciarAplicacao(OpcoesSistema { m_teste->programa.path(), {}, m_teste->etc.path() }, false);
    QVERIFY(app->frmRelvanta);
    // Qt's own texts (context menus, print dialog) in Portuguese.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Desfazer"));
    // The registries of the "Cadastro" menu open their windows.
    for (const char *item : { "mnuSegmentos", "mnuPerfisClientes", "mnuFuncoes", "mnuBairros", "mnuConfiguracao" })
        QVERIFY2(app->frmRelvanta->acao(QLatin1String(item))->isEnabled(), item);
    QCOMPARE(app->dtmRelvanta->objectName(), QStringLiteral("dtmRelvanta"));
    QCOMPARE(app->dtmFiscaloria->objectName(), QStringLiteral("dtmFiscaloria"));
    QCOMPARE(app->dtmTalvo->objectName(), QStringLiteral("dtmTalvo"));
    QCOMPARE(app->dtmMerka->objectName(), QStringLiteral("dtmMerka"));
    QCOMPARE(app->dtmDorvika->objectName(), QStringLiteral("dtmDorvika"));
    // The detail dataset of one module is linked to the client dataset of another.
    QCOMPARE(app->dtmMerka->tblClientesMovimento->master(), app->dtmFiscaloria->tblClientes);
    Connection &c = app->dtmSistema->IBODatabase;
    // The application's start ran the maintenance: one series and three numbering rows exist.
    QCOMPARE(c.selectRow("SELECT COUNT(*) FROM MRK_SERIES").value(0).toInt(), 1);
    QCOMPARE(c.selectRow("SELECT COUNT(*) FROM SIS_NUMERACAO").value(0).toInt(), 3);
    QVERIFY(mensagens().isEmpty());
    // Destroys the application within the test, before cleanup tears down the test system.
    app.reset();
}

// Generates main for the test, and the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestManutencao)
#include "tst_manutencao.moc"
