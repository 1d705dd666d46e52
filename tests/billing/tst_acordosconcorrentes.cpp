/*
 * Runs as the test driver or, when argv[1] is "--numeros" or "--acordo", as one workstation child;
 * rodar starts children of this same binary side by side and collects the lines they print.
 * initTestCase starts the Firebird server and builds one database with schema and billing fixture,
 * shared by all three tests. State carries over between tests: bank account 1's document counter
 * keeps advancing, so the last test reads its starting value instead of assuming one.
 */
#include "billing/cobranca/ConfirmacaoAcordo.h"
#include "billing/cobranca/DocumentoContaBancaria.h"
#include "data/Connection.h"
#include "system/EsquemaBanco.h"

#include "support/data/CobrancaFixture.h"
#include "support/data/FirebirdServer.h"
#include "support/framework/FakeServices.h"
#include "support/framework/ProcessoFilho.h"
#include "support/system/EstacaoTeste.h"

#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <utility>

// Two workstations over the same database, through a Firebird server: they
// take document numbers from the same bank account (every number handed out
// once), and they confirm agreements over the same debt at the same time
// (one wins, the other is told and writes nothing).
class TestAcordosConcorrentes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void numerosDaMesmaConta();
    void acordosSobreOMesmoDebito();
    void numerosDeAcordosDaMesmaConta();

private:
    QList<QByteArray> rodar(const QList<QStringList> &argumentos);

    FirebirdServer m_servidor;
    QString m_local;
};

namespace {

// Numbers taken per workstation; two stations give 120.
constexpr int Numeros = 60;

using EstacaoTeste::Configuracao;

// Prints "N <number>" for each number taken.
int EstacaoNumeros(const QString &local, const QString &senha)
{
    return EstacaoTeste::Rodar(local, senha, [](Connection &conexao) {
        DocumentoContaBancaria conta(conexao);
        for (int i = 0; i < Numeros; ++i) {
            DocumentoContaBancaria::Documento d;
            // Only numbered results are printed, so a number the account failed to hand out shows
            // up as a short count in numerosDaMesmaConta.
            if (conta.Proximo(1, 1, d) == DocumentoContaBancaria::Situacao::Numerado)
                std::printf("N %s\n", qPrintable(d.numero));
        }
    });
}

// Confirms the agreement of the simulated rows given over debts 1001 and
// 1002, or over the debt given after "--debito" with the document numbers
// of bank account 1, and prints "R <result>".
int EstacaoAcordo(const QString &local, const QString &senha, QStringList linhas)
{
    return EstacaoTeste::Rodar(local, senha, [&](Connection &conexao) {
        ConfirmacaoAcordo::Pedido pedido;
        pedido.debitos = { 1001, 1002 };
        // In the "--debito" form the list is "--debito", a debt id, then row ids; mid(2) leaves
        // only the row ids.
        if (linhas.value(0) == QLatin1String("--debito")) {
            pedido.debitos = { linhas.value(1).toInt() };
            pedido.idContaBancaria = 1;
            linhas = linhas.mid(2);
        }
        for (const QString &l : linhas)
            pedido.linhas << l.toInt();
        // The user id is the first row id, e.g. rows 7001 7002 7003 give user 7001, which
        // acordosSobreOMesmoDebito later expects on the closed debts.
        pedido.idUsuario = linhas.first().toInt();
        // The result enum is printed as its integer value; the parent builds the same "R <n>" text
        // to compare.
        std::printf("R %d\n", int(ConfirmacaoAcordo::Executar(conexao, pedido)));
    });
}

} // namespace

void TestAcordosConcorrentes::initTestCase()
{
    QString erro;
    QVERIFY2(m_servidor.start(&erro), qPrintable(erro));
    const QString banco = m_servidor.createDatabase(QStringLiteral("cobranca.fdb"), &erro);
    QVERIFY2(!banco.isEmpty(), qPrintable(erro));
    m_local = m_servidor.connectionString(banco);
    Connection c;
    QVERIFY(c.open(Configuracao(m_local, m_servidor.password())));
    QVERIFY(EsquemaBanco::Criar(c));
    QVERIFY(CobrancaFixture::Criar(c));
}

QList<QByteArray> TestAcordosConcorrentes::rodar(const QList<QStringList> &argumentos)
{
    QList<QProcess *> processos;
    for (const QStringList &a : argumentos) {
        auto *p = new QProcess(this);
        // Every child is started before any is waited on, so the workstations run at the same time
        // against the server.
        p->start(QCoreApplication::applicationFilePath(), a);
        processos.append(p);
    }
    QList<QByteArray> linhas;
    for (QProcess *p : processos) {
        // QVERIFY returns from the enclosing function, so it sits in a void lambda: a failure
        // skips only this child's checks and rodar goes on. Callers then test currentTestFailed.
        [&] {
            QVERIFY(p->waitForFinished(120000));
            const QByteArray erros = ProcessoFilho::Erros(*p);
            QVERIFY2(p->exitCode() == 0 && erros.isEmpty(), erros.constData());
        }();
        // Lines come in argument order, one child after another; blank lines are dropped.
        for (const QByteArray &l : p->readAllStandardOutput().split('\n'))
            if (!l.isEmpty())
                linhas << l;
    }
    return linhas;
}

void TestAcordosConcorrentes::numerosDaMesmaConta()
{
    const QStringList estacao { QStringLiteral("--numeros"), m_local, m_servidor.password() };
    // Both children get identical arguments and compete for the same account.
    const QList<QByteArray> linhas = rodar({ estacao, estacao });
    QVERIFY(!QTest::currentTestFailed());
    QSet<QByteArray> numeros;
    for (const QByteArray &l : linhas)
        numeros.insert(l);
    // 120 lines and 120 distinct values mean no number was handed out twice.
    QCOMPARE(linhas.size(), 2 * Numeros);
    QCOMPARE(numeros.size(), 2 * Numeros);
    QVERIFY(numeros.contains("N 00042"));
    // The first number is 42 and the last is 41 + 120 = 161, so the lines "N 00042" and "N 00161"
    // must appear and the account must end at "00161".
    QVERIFY(numeros.contains(QByteArray("N 00") + QByteArray::number(41 + 2 * Numeros)));
    Connection c;
    QVERIFY(c.open(Configuracao(m_local, m_servidor.password())));
    QCOMPARE(c.selectRow("SELECT CD_DOCUMENTO FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 1").value(0).toString(),
        QStringLiteral("00%1").arg(41 + 2 * Numeros));
}

void TestAcordosConcorrentes::acordosSobreOMesmoDebito()
{
    Connection c;
    QVERIFY(c.open(Configuracao(m_local, m_servidor.password())));
    // Each clerk simulated his own agreement over debts 1001 and 1002.
    for (int id : { 7001, 7002, 7003, 8001, 8002, 8003 })
        QVERIFY(c.execute(QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, VL_DOCUMENTO, "
                                         "TP_RECEBIMENTO, TP_SITUACAO, TP_LANCAMENTO, ID_LANCAMENTO) VALUES "
                                         "(%1, 501, 100, 'S', 'A', 'DEB', 1)")
                              .arg(id)));
    const QList<QByteArray> linhas
        = rodar({ { QStringLiteral("--acordo"), m_local, m_servidor.password(), "7001", "7002", "7003" },
            { QStringLiteral("--acordo"), m_local, m_servidor.password(), "8001", "8002", "8003" } });
    QVERIFY(!QTest::currentTestFailed());
    const QByteArray venceu = "R " + QByteArray::number(int(ConfirmacaoAcordo::Resultado::Confirmado));
    const QByteArray perdeu = "R " + QByteArray::number(int(ConfirmacaoAcordo::Resultado::DebitoFechado));
    QCOMPARE(linhas.size(), 2);
    QVERIFY2(linhas.count(venceu) == 1 && linhas.count(perdeu) == 1, linhas.join(' ').constData());
    // The winner's rows are real, the loser's still simulated; each debt closed once.
    const int vencedor = linhas.first() == venceu ? 7000 : 8000;
    const int perdedor = vencedor == 7000 ? 8000 : 7000;
    const auto contar = [&](const QString &sql, int base) { return c.selectRow(sql.arg(base)).value(0).toInt(); };
    // The range base to base + 9 covers that clerk's three rows, e.g. 7001–7003 for base 7000.
    QCOMPARE(contar("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO BETWEEN %1 AND %1 + 9 AND "
                    "TP_RECEBIMENTO = 'R'",
                 vencedor),
        3);
    QCOMPARE(contar("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO BETWEEN %1 AND %1 + 9 AND "
                    "TP_RECEBIMENTO = 'S'",
                 perdedor),
        3);
    // LIST(DISTINCT) gives one value only when both debts were closed by the same user; two users
    // would give "7001,8001", which toInt turns into 0.
    QCOMPARE(c.selectRow("SELECT LIST(DISTINCT ID_USUARIO) FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO IN (1001, 1002)")
                 .value(0)
                 .toInt(),
        vencedor + 1);
    // Exactly two rows carry this description, one for each debt closed.
    QCOMPARE(c.selectRow("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TX_DESCRICAO = 'Mensalidade (Liquidado por "
                         "Acordo)'")
                 .value(0)
                 .toInt(),
        2);
}

void TestAcordosConcorrentes::numerosDeAcordosDaMesmaConta()
{
    Connection c;
    QVERIFY(c.open(Configuracao(m_local, m_servidor.password())));
    // Read here because numerosDaMesmaConta may already have moved the counter.
    const int antes = c.selectRow("SELECT CD_DOCUMENTO FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 1")
                          .value(0)
                          .toString()
                          .toInt();
    // Two clerks confirm agreements of two clients on the same bank account.
    QList<QStringList> estacoes;
    // Debts 1011 and 1021, with rows 9101–9120 and 9201–9220; ID_LANCAMENTO = base lets each
    // agreement's rows be found afterwards.
    for (const auto &[debito, base] : { std::pair { 1011, 9100 }, std::pair { 1021, 9200 } }) {
        QStringList a { QStringLiteral("--acordo"), m_local, m_servidor.password(), QStringLiteral("--debito"),
            QString::number(debito) };
        for (int id = base + 1; id <= base + 20; ++id) {
            QVERIFY(c.execute(QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, VL_DOCUMENTO, "
                                             "TP_RECEBIMENTO, TP_SITUACAO, TP_LANCAMENTO, ID_LANCAMENTO) VALUES "
                                             "(%1, 10, 'S', 'A', 'DEB', %2)")
                                  .arg(id)
                                  .arg(base)));
            a << QString::number(id);
        }
        estacoes << a;
    }
    const QList<QByteArray> linhas = rodar(estacoes);
    QVERIFY(!QTest::currentTestFailed());
    const QByteArray venceu = "R " + QByteArray::number(int(ConfirmacaoAcordo::Resultado::Confirmado));
    QCOMPARE(linhas, (QList<QByteArray> { venceu, venceu }));
    // Every row a number of its own, each agreement's numbers consecutive.
    QSet<int> numeros;
    for (int base : { 9100, 9200 }) {
        const QVector<QVariant> faixa = c.selectRow(
            "SELECT MIN(CAST(CD_CREDITO AS INTEGER)), MAX(CAST(CD_CREDITO AS INTEGER)), COUNT(DISTINCT CD_CREDITO) "
            "FROM FSC_RECEBIMENTOS WHERE ID_LANCAMENTO = ? AND TP_RECEBIMENTO = 'R'",
            { base });
        QCOMPARE(faixa.value(2).toInt(), 20);
        // Twenty distinct numbers with max − min = 19 form one consecutive block.
        QCOMPARE(faixa.value(1).toInt() - faixa.value(0).toInt(), 19);
        for (int n = faixa.value(0).toInt(); n <= faixa.value(1).toInt(); ++n)
            numeros.insert(n);
    }
    // Forty distinct values across the two blocks mean the agreements did not overlap.
    QCOMPARE(numeros.size(), 40);
    QCOMPARE(*std::min_element(numeros.cbegin(), numeros.cend()), antes + 1);
    // The counter ends at antes + 40, padded to five digits, e.g. 161 becomes "00201".
    QCOMPARE(c.selectRow("SELECT CD_DOCUMENTO FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 1").value(0).toString(),
        QString::number(antes + 40).rightJustified(5, u'0'));
}

int main(int argc, char *argv[])
{
    // The application object exists before dispatch, so children and the test run alike have it.
    QApplication app(argc, argv);
    const QStringList a = QApplication::arguments();
    if (a.value(1) == QLatin1String("--numeros"))
        return EstacaoNumeros(a.value(2), a.value(3));
    if (a.value(1) == QLatin1String("--acordo"))
        return EstacaoAcordo(a.value(2), a.value(3), a.mid(4));
    TestAcordosConcorrentes teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_acordosconcorrentes.moc"
