#include "data/Connection.h"
#include "finance/udtmFiscaloria.h"
#include "suite/udtmDorvika.h"
#include "suite/udtmMerka.h"
#include "system/Contadores.h"

#include "support/data/FirebirdServer.h"
#include "support/framework/FakeServices.h"
#include "support/framework/ProcessoFilho.h"
#include "support/system/EstacaoTeste.h"
#include "support/system/SistemaTeste.h"
#include "system/EsquemaBanco.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <cstdio>

// Four workstations take identifiers and document numbers from the same two
// counters at the same time, through a Firebird server: every value is handed
// out once, the counters end at the last value, and nobody sees a message.
// Counters that do not exist before the rush, and the default rows of a new
// database, are created once, also where the tables have no unique keys.
class TestConcorrencia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quatroEstacoesNoMesmoContador();
    void duasInstanciasNoBancoLocal();
    void contadoresNovosNaCorrida();
    void inicioSimultaneoEmBancoNovo();
    void modulosIrmaosNoInicioSimultaneo();

private:
    void criarContadores(const QString &local, const QString &senha, bool semChaves = false);
    QList<QByteArray> rodarEstacoes(int estacoes, const QStringList &argumentos);
    void rodarEstacoes(int estacoes, const QString &local, const QString &senha);
};

namespace {

constexpr int Estacoes = 4;
constexpr int Codigos = 500;
constexpr int Numeros = 100;
constexpr int ContadoresNovos = 50;

// A workstation that connects and works with the counters; exits with 1
// when the database reported an error.
int estacaoComContadores(const QString &local, const QString &senha, const std::function<void(Contadores &)> &trabalho)
{
    return EstacaoTeste::Rodar(local, senha, [&](Connection &conexao) {
        Contadores contadores(conexao);
        trabalho(contadores);
    });
}

// One workstation that creates the same new counters as the others:
// "C <name> <id>" and "N <name> <number>" lines.
int estacaoContadoresNovos(const QString &local, const QString &senha)
{
    return estacaoComContadores(local, senha, [](Contadores &contadores) {
        for (int i = 0; i < ContadoresNovos; ++i) {
            const QString nome = QStringLiteral("NOVO_%1").arg(i);
            std::printf("C %s %d\n", qPrintable(nome), contadores.GerarCodigo(nome));
            std::printf("N %s %s\n", qPrintable(nome), qPrintable(contadores.GerarNumeracao(nome, 1).value_or("-")));
        }
    });
}

// One workstation starting the program on the database; exits with 1 when
// it showed a message.
int estacaoInicio(const QString &local, const QString &senha)
{
    SistemaTeste teste;
    teste.programa.write("sistema.ini",
        "[Dados]\r\nDir=" + local.toLocal8Bit() + "\r\nSenha=" + senha.toLocal8Bit()
            + "\r\n[Sistema]\r\nAjustarDataHora=0\r\n");
    try {
        teste.iniciar();
    } catch (const ProcessTerminated &) {
    }
    for (const ShownMessage &m : teste.services.prompter->shown)
        std::fprintf(stderr, "%s\n", qPrintable(m.text));
    return teste.services.prompter->shown.isEmpty() ? 0 : 1;
}

// One workstation starting the program with the sibling products' modules,
// which bring their own default rows; exits with 1 when it showed a message
// or wrote to the error log.
int estacaoInicioComModulos(const QString &local, const QString &senha)
{
    SistemaTeste teste;
    teste.programa.write("sistema.ini",
        "[Dados]\r\nDir=" + local.toLocal8Bit() + "\r\nSenha=" + senha.toLocal8Bit()
            + "\r\n[Sistema]\r\nAjustarDataHora=0\r\n");
    try {
        TdtmSistema *sistema = teste.iniciar();
        TdtmFiscaloria fiscaloria(*sistema);
        TdtmMerka merka(*sistema, fiscaloria);
        TdtmDorvika dorvika(*sistema, fiscaloria);
    } catch (const ProcessTerminated &) {
    }
    for (const ShownMessage &m : teste.services.prompter->shown)
        std::fprintf(stderr, "%s\n", qPrintable(m.text));
    const QStringList registros = QDir(teste.programa.file(QStringLiteral("log"))).entryList(QDir::Files);
    for (const QString &r : registros)
        std::fprintf(stderr, "log: %s\n", qPrintable(r));
    return teste.services.prompter->shown.isEmpty() && registros.isEmpty() ? 0 : 1;
}

// One workstation: prints "C <id>" and "N <number>" lines.
int estacao(const QString &local, const QString &senha)
{
    return estacaoComContadores(local, senha, [](Contadores &contadores) {
        for (int i = 0; i < Codigos; ++i) {
            std::printf("C %d\n", contadores.GerarCodigo(QStringLiteral("FSC_CLIENTES")));
            if (i % (Codigos / Numeros) == 0)
                std::printf(
                    "N %s\n", qPrintable(contadores.GerarNumeracao(QStringLiteral("FSC_CLIENTES"), 1).value_or("-")));
        }
    });
}

} // namespace

void TestConcorrencia::criarContadores(const QString &local, const QString &senha, bool semChaves)
{
    Connection c;
    const ConnectionSettings cfg = EstacaoTeste::Configuracao(local, senha);
    QVERIFY(Connection::isLocalPath(local) ? c.create(cfg) : c.open(cfg));
    QVERIFY(c.executeDirect(QStringLiteral("CREATE TABLE SIS_CODIGOS (TX_TABELA VARCHAR(60) %1, "
                                           "ID_CODIGO INTEGER, DT_ATUALIZACAO TIMESTAMP)")
                                .arg(semChaves ? "" : "NOT NULL PRIMARY KEY")));
    QVERIFY(c.executeDirect("CREATE TABLE SIS_ACESSOS (ID_ACESSO INTEGER)"));
    QVERIFY(c.executeDirect("CREATE TABLE SIS_NUMERACAO (TX_TABELA VARCHAR(60), TX_DESCRICAO VARCHAR(60), "
                            "CD_NUMERACAO VARCHAR(10), TP_AUTOMATICO VARCHAR(1), ID_USUARIO INTEGER, "
                            "DT_ATUALIZACAO TIMESTAMP)"));
    // Both counters exist before the rush, as they do in a working database.
    QVERIFY(c.execute("INSERT INTO SIS_CODIGOS VALUES ('FSC_CLIENTES', 0, CURRENT_TIMESTAMP)"));
    QVERIFY(c.execute("INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) "
                      "VALUES ('FSC_CLIENTES', '00000', 'S')"));
}

// Runs the workstations at once and returns the lines they printed; each
// must end without an error.
QList<QByteArray> TestConcorrencia::rodarEstacoes(int estacoes, const QStringList &argumentos)
{
    QList<QProcess *> processos;
    for (int i = 0; i < estacoes; ++i) {
        auto *p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(), argumentos);
        processos.append(p);
    }
    QList<QByteArray> linhas;
    for (QProcess *p : processos) {
        [&] {
            QVERIFY(p->waitForFinished(120000));
            const QByteArray erros = ProcessoFilho::Erros(*p);
            QVERIFY2(p->exitCode() == 0 && erros.isEmpty(), erros.constData());
        }();
        linhas += p->readAllStandardOutput().split('\n');
    }
    return linhas;
}

void TestConcorrencia::rodarEstacoes(int estacoes, const QString &local, const QString &senha)
{
    const QList<QByteArray> linhas = rodarEstacoes(estacoes, { "--estacao", local, senha });
    QVERIFY(!QTest::currentTestFailed());
    QSet<int> codigos;
    QSet<QString> numeros;
    int totalCodigos = 0, totalNumeros = 0;
    {
        for (const QByteArray &linha : linhas) {
            if (linha.startsWith("C ")) {
                codigos.insert(linha.mid(2).toInt());
                ++totalCodigos;
            } else if (linha.startsWith("N ")) {
                numeros.insert(QString::fromLatin1(linha.mid(2)));
                ++totalNumeros;
            }
        }
    }
    QCOMPARE(totalCodigos, estacoes * Codigos);
    QCOMPARE(codigos.size(), estacoes * Codigos);
    QVERIFY(!codigos.contains(0));
    QCOMPARE(totalNumeros, estacoes * Numeros);
    QCOMPARE(numeros.size(), estacoes * Numeros);
    const QString ultimo = QString::number(estacoes * Numeros).rightJustified(5, QLatin1Char('0'));
    QVERIFY(numeros.contains(ultimo));

    Connection c;
    QVERIFY(c.open(EstacaoTeste::Configuracao(local, senha)));
    QCOMPARE(c.selectRow("SELECT ID_CODIGO FROM SIS_CODIGOS").value(0).toInt(), estacoes * Codigos);
    QCOMPARE(c.selectRow("SELECT CD_NUMERACAO FROM SIS_NUMERACAO").value(0).toString(), ultimo);
}

void TestConcorrencia::quatroEstacoesNoMesmoContador()
{
    FirebirdServer servidor;
    QString erro;
    QVERIFY2(servidor.start(&erro), qPrintable(erro));
    const QString banco = servidor.createDatabase(QStringLiteral("contadores.fdb"), &erro);
    QVERIFY2(!banco.isEmpty(), qPrintable(erro));
    const QString local = servidor.connectionString(banco);
    criarContadores(local, servidor.password());
    rodarEstacoes(Estacoes, local, servidor.password());
}

// Two instances of the program on one workstation share the embedded database.
void TestConcorrencia::duasInstanciasNoBancoLocal()
{
    QTemporaryDir pasta;
    const QString local = pasta.filePath(QStringLiteral("local.fdb"));
    criarContadores(local, {});
    rodarEstacoes(2, local, {});
}

// Four workstations create the same 50 counters, which none has before the
// rush, in tables without unique keys: each gets one row, whose last value is
// the fourth, and every workstation got a different value of each.
void TestConcorrencia::contadoresNovosNaCorrida()
{
    FirebirdServer servidor;
    QString erro;
    QVERIFY2(servidor.start(&erro), qPrintable(erro));
    const QString banco = servidor.createDatabase(QStringLiteral("novos.fdb"), &erro);
    QVERIFY2(!banco.isEmpty(), qPrintable(erro));
    const QString local = servidor.connectionString(banco);
    criarContadores(local, servidor.password(), true);
    const QList<QByteArray> linhas = rodarEstacoes(Estacoes, { "--novos", local, servidor.password() });
    QVERIFY(!QTest::currentTestFailed());
    QHash<QByteArray, QSet<QByteArray>> valores;
    for (const QByteArray &linha : linhas) {
        const QList<QByteArray> partes = linha.split(' ');
        if (partes.size() == 3)
            valores[partes[0] + ' ' + partes[1]].insert(partes[2]);
    }
    QCOMPARE(valores.size(), 2 * ContadoresNovos);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const QSet<QByteArray> esperados = it.key().startsWith('C')
            ? QSet<QByteArray> { "1", "2", "3", "4" }
            : QSet<QByteArray> { "00001", "00002", "00003", "00004" };
        QCOMPARE(it.value(), esperados);
    }
    Connection c;
    QVERIFY(c.open(EstacaoTeste::Configuracao(local, servidor.password())));
    for (const char *tabela : { "SIS_CODIGOS", "SIS_NUMERACAO WHERE CD_NUMERACAO = '00004'" }) {
        const QString sql = QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT TX_TABELA) FROM %1").arg(tabela);
        const QVector<QVariant> contagem = c.selectRow(sql);
        QCOMPARE(contagem.value(0).toInt(), ContadoresNovos + (QByteArray(tabela) == "SIS_CODIGOS" ? 1 : 0));
        QCOMPARE(contagem.value(1).toInt(), contagem.value(0).toInt());
    }
    QCOMPARE(c.selectRow("SELECT COUNT(*) FROM SIS_NUMERACAO").value(0).toInt(), ContadoresNovos + 1);
}

// Four workstations start the program at once on a new database (schema,
// no rows): the default rows are created once.
void TestConcorrencia::inicioSimultaneoEmBancoNovo()
{
    FirebirdServer servidor;
    QString erro;
    QVERIFY2(servidor.start(&erro), qPrintable(erro));
    const QString banco = servidor.createDatabase(QStringLiteral("novo.fdb"), &erro);
    QVERIFY2(!banco.isEmpty(), qPrintable(erro));
    const QString local = servidor.connectionString(banco);
    Connection c;
    QVERIFY(c.open(EstacaoTeste::Configuracao(local, servidor.password())));
    QVERIFY(EsquemaBanco::Criar(c));
    rodarEstacoes(Estacoes, { "--inicio", local, servidor.password() });
    QVERIFY(!QTest::currentTestFailed());
    for (const char *tabela :
        { "SIS_GRUPOS", "SIS_USUARIOS", "SIS_EMPRESA", "SIS_VERSAO", "SIS_INTERNET", "SIS_BACKUP" })
        QVERIFY2(c.selectRow(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).value(0).toInt() == 1, tabela);
    QCOMPARE(c.selectRow("SELECT TX_USUARIO FROM SIS_USUARIOS").value(0).toString(), QStringLiteral("MASTER"));
}

// Eight workstations start the whole program at once on a new database: the
// sibling products' default rows (series, product types, work-order
// settings) are created once too, and nobody sees a message or logs an error.
void TestConcorrencia::modulosIrmaosNoInicioSimultaneo()
{
    FirebirdServer servidor;
    QString erro;
    QVERIFY2(servidor.start(&erro), qPrintable(erro));
    const QString banco = servidor.createDatabase(QStringLiteral("modulos.fdb"), &erro);
    QVERIFY2(!banco.isEmpty(), qPrintable(erro));
    const QString local = servidor.connectionString(banco);
    Connection c;
    QVERIFY(c.open(EstacaoTeste::Configuracao(local, servidor.password())));
    QVERIFY(EsquemaBanco::Criar(c));
    rodarEstacoes(8, { "--modulos", local, servidor.password() });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(c.selectRow("SELECT LIST(CD_SERIE) FROM MRK_SERIES").value(0).toString(), QStringLiteral("A-1"));
    QCOMPARE(c.selectRow("SELECT LIST(TX_DESCRICAO, '|') FROM (SELECT TX_DESCRICAO FROM MRK_TIPOS ORDER BY ID_TIPO)")
                 .value(0)
                 .toString(),
        QStringLiteral("Revenda|Fabricado|Matéria-Prima|Componente|Consumo"));
    QCOMPARE(c.selectRow("SELECT COUNT(*) FROM DRV_CONFIGURACAO").value(0).toInt(), 1);
    QCOMPARE(
        c.selectRow("SELECT COUNT(*) FROM SIS_NUMERACAO WHERE TX_TABELA STARTING WITH 'DRV_'").value(0).toInt(), 3);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QByteArray modo = argc == 4 ? QByteArray(argv[1]) : QByteArray();
    const QString local = argc == 4 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString senha = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (modo == "--estacao")
        return estacao(local, senha);
    if (modo == "--novos")
        return estacaoContadoresNovos(local, senha);
    if (modo == "--inicio")
        return estacaoInicio(local, senha);
    if (modo == "--modulos")
        return estacaoInicioComModulos(local, senha);
    TestConcorrencia teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_concorrencia.moc"
