/*
 * Runs two separate processes that import prospect spreadsheets into one shared Firebird database
 * at the same time, then checks the generated prospect codes in that database. initTestCase starts
 * the server, creates the schema and adds one prospect by hand. codigosNuncaRepetem launches both
 * children and waits for them, then queries CRM_POTENCIAIS and SIS_NUMERACAO. main either runs the
 * QTest class or, when a child is started under the name "estacao", runs Estacao in that process
 * instead.
 */
#include "data/Connection.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/importacao/ImportacaoPlanilhaPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "system/EsquemaBanco.h"

#include "support/data/FirebirdServer.h"
#include "support/framework/ProcessoFilho.h"
#include "support/modulos/ModulosTeste.h"
#include "support/system/EstacaoTeste.h"

#include <QProcess>
#include <QTest>

#include <cstdio>

// Two workstations importing prospect spreadsheets into the same database at
// the same time, each with "Criar código do cliente": every prospect gets
// its own code, and the prospects' counter ends at the last one.
class TestImportacoesConcorrentes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void codigosNuncaRepetem();

private:
    // Started once in initTestCase and kept for the test; m_local holds the connection string of
    // the database it created, which is handed to both child processes.
    FirebirdServer m_servidor;
    QString m_local;
};

namespace {

// Rows imported by each workstation; every later count is derived from it, for example 2 * 300 + 1
// = 601 prospects once the hand-typed one is included.
constexpr int Linhas = 300;

// A workstation: imports Linhas rows named "<prefixo> <n> LTDA" and prints
// "R <new prospects>".
int Estacao(const QStringList &argumentos)
{
    ModulosTeste modulos;
    ModulosTeste::Opcoes opcoes;
    // The arguments arrive in the order codigosNuncaRepetem passes them: database, password, then
    // the name prefix.
    opcoes.banco = argumentos.value(0);
    opcoes.senha = argumentos.value(1);
    opcoes.contasClientes = false;
    if (!modulos.iniciar(opcoes))
        return 1;
    ImportacaoPlanilhaPotenciais importacao(*modulos.relvanta, *modulos.fiscaloria, *modulos.teste.services.progress);
    TabelaImportacao &tabela = importacao.tabela();
    for (int i = 1; i <= Linhas; ++i) {
        // Names are padded to five digits, so row 7 of ALFA becomes "ALFA 00007 LTDA", and the two
        // workstations never import the same name.
        const int linha = tabela.acrescentar();
        tabela.definir(linha, QStringLiteral("TX_NOME"),
            QStringLiteral("%1 %2 LTDA").arg(argumentos.value(2)).arg(i, 5, 10, QLatin1Char('0')));
    }
    ImportacaoPlanilhaPotenciais::Opcoes o;
    o.criarCodigo = true;
    const ImportacaoPlanilhaPotenciais::Resultado r = importacao.Importar(o);
    // Standard output carries only this line, which the parent compares; every message the
    // prompter showed goes to standard error, which the parent requires to be empty.
    std::printf("R %d\n", r.novos);
    for (const ShownMessage &m : modulos.teste.services.prompter->shown)
        std::fprintf(stderr, "%s\n", qPrintable(m.text));
    return r.completo ? 0 : 1;
}

} // namespace

void TestImportacoesConcorrentes::initTestCase()
{
    QString erro;
    QVERIFY2(m_servidor.start(&erro), qPrintable(erro));
    const QString banco = m_servidor.createDatabase(QStringLiteral("potenciais.fdb"), &erro);
    QVERIFY2(!banco.isEmpty(), qPrintable(erro));
    m_local = m_servidor.connectionString(banco);
    Connection c;
    QVERIFY(c.open(EstacaoTeste::Configuracao(m_local, m_servidor.password())));
    QVERIFY(EsquemaBanco::Criar(c));
    // A prospect typed by hand before the imports.
    QVERIFY(c.execute(QStringLiteral("INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, CD_POTENCIAL, TX_NOME) "
                                     "VALUES (1, '00005', 'MANUAL')")));
    // Keeps SIS_CODIGOS in step with the ID_POTENCIAL 1 used by the row inserted by hand just
    // above.
    QVERIFY(c.execute(QStringLiteral("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('CRM_POTENCIAIS', 1)")));
}

void TestImportacoesConcorrentes::codigosNuncaRepetem()
{
    QList<QProcess *> processos;
    // Both children are started before either one is waited for, so their imports overlap in time.
    for (const char *prefixo : { "ALFA", "BETA" }) {
        auto *p = new QProcess(this);
        ProcessoFilho::Iniciar(
            *p, QStringLiteral("estacao"), { m_local, m_servidor.password(), QString::fromLatin1(prefixo) });
        processos.append(p);
    }
    QStringList resultados;
    for (QProcess *p : std::as_const(processos)) {
        // Waits up to 240 000 ms, which is four minutes, for each child.
        QVERIFY(p->waitForFinished(240000));
        const QByteArray erros = ProcessoFilho::Erros(*p);
        QVERIFY2(p->exitCode() == 0 && erros.trimmed().isEmpty(), erros.constData());
        resultados << QString::fromLatin1(p->readAllStandardOutput().trimmed());
    }
    // The results follow launch order, ALFA then BETA, and each must report all 300 rows as new.
    QCOMPARE(resultados, (QStringList { QStringLiteral("R %1").arg(Linhas), QStringLiteral("R %1").arg(Linhas) }));
    Connection c;
    QVERIFY(c.open(EstacaoTeste::Configuracao(m_local, m_servidor.password())));
    const QVector<QVariant> contagem = c.selectRow(
        QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CD_POTENCIAL), MIN(CD_POTENCIAL), MAX(CD_POTENCIAL) "
                       "FROM CRM_POTENCIAIS"));
    // There must be 601 rows and 601 distinct codes, so no code was handed out twice.
    QCOMPARE(contagem.value(0).toInt(), 2 * Linhas + 1);
    QCOMPARE(contagem.value(1).toInt(), 2 * Linhas + 1);
    QCOMPARE(contagem.value(2).toString(), QStringLiteral("00005"));
    // Builds the last expected code, 5 + 600 = 605, padded as "00605"; the counter in
    // SIS_NUMERACAO must end at that same value.
    const QString ultimo = QStringLiteral("%1").arg(5 + 2 * Linhas, 5, 10, QLatin1Char('0'));
    QCOMPARE(contagem.value(3).toString(), ultimo);
    QCOMPARE(c.selectRow(QStringLiteral("SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'CRM_POTENCIAIS'"))
                 .value(0)
                 .toString(),
        ultimo);
}

int main(int argc, char **argv)
{
    // The "estacao" entry lets a child process started by ProcessoFilho::Iniciar run Estacao with
    // its arguments.
    return ProcessoFilho::Executar<TestImportacoesConcorrentes>(argc, argv, { { QStringLiteral("estacao"), Estacao } });
}

#include "tst_importacoesconcorrentes.moc"
