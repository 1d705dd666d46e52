#include "billing/baixa/BaixaRecebimento.h"
#include "billing/cobranca/ConfirmacaoAcordo.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/TravaRecebimento.h"
#include "finance/udtmFiscaloria.h"
#include "system/EsquemaBanco.h"

#include "support/data/FirebirdServer.h"
#include "support/framework/ProcessoFilho.h"
#include "support/system/BaixaFixture.h"
#include "support/system/EstacaoTeste.h"
#include "support/system/SistemaTeste.h"

#include <QProcess>
#include <QTest>

#include <cstdio>
#include <memory>

// Cashiers and a collections clerk at their own workstations, through a
// Firebird server, over the same receivable: a cashier's settlement is
// written only when the receivable is still open with the values his window
// showed, so it is never paid twice nor paid after an agreement closed it;
// the one who comes second is told who changed it and when, and nothing of
// his is written. The agreement checks the debts it closes the same way.
class TestBaixaConcorrente : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void doisCaixasNoMesmoRecebimento();
    void acordoEntreAbrirEConfirmar();
    void acordoSobreValoresMudados();

private:
    // A workstation in a role, once its window is open: a cashier with the
    // receivable in the settlement, a clerk with the debt listed.
    std::unique_ptr<QProcess> abrir(const QString &papel, int usuario);
    // Tells it to confirm; returns what it printed.
    QList<QByteArray> confirmar(QProcess &estacao);
    // A clerk's agreement confirmed at once.
    QList<QByteArray> acordo(int usuario);
    QVariant ler(const QString &sql);

    std::unique_ptr<FirebirdServer> m_servidor;
    QString m_local;
};

namespace {

constexpr int CaixaUm = 11;
constexpr int CaixaDois = 12;
constexpr int Cobradora = 13;
constexpr int Simulada = 9001;

const QString Respostas = QStringLiteral("R %1");

// The lines a child printed, without the blank ones.
QList<QByteArray> Linhas(QProcess &p)
{
    QList<QByteArray> linhas;
    for (const QByteArray &l : p.readAllStandardOutput().split('\n'))
        if (!l.isEmpty())
            linhas << l;
    return linhas;
}

void Imprimir(const char *prefixo, const QString &texto)
{
    std::printf("%s %s\n", prefixo, qPrintable(QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
}

// Waits for a line of input: the clerk or cashier has his window open.
bool Esperar()
{
    Imprimir("PRONTO", {});
    char linha[16];
    return std::fgets(linha, sizeof linha, stdin) != nullptr;
}

// --papel caixa <local> <senha> <usuário>: the settlement of the open
// receivable, paid in cash to the cent, confirmed on a line of input.
int Caixa(const QStringList &a)
{
    SistemaTeste teste;
    teste.programa.write("sistema.ini",
        "[Dados]\r\nDir=" + a.value(0).toLocal8Bit() + "\r\nSenha=" + a.value(1).toLocal8Bit()
            + "\r\n[Sistema]\r\nAjustarDataHora=0\r\n");
    TdtmSistema *sistema = teste.iniciar();
    sistema->IdUsuarioAtual = a.value(2).toInt();
    sistema->IdGrupoAtual = 1;
    TdtmFiscaloria fiscaloria(*sistema);
    BaixaRecebimento baixa(fiscaloria);
    if (!baixa.Posicionar(BaixaFixture::RecebimentoAberto))
        return 2;
    baixa.PrepararBaixa();
    Dataset &r = baixa.Recebimentos();
    r.setValue(QStringLiteral("ID_CONTA_RECEITA"), BaixaFixture::ContaReceita);
    r.setValue(QStringLiteral("ID_CONTA_CREDITO"), BaixaFixture::ContaCaixa);
    r.setValue(QStringLiteral("ID_FORMA_CREDITO"), 1);
    baixa.IniciarPrimeiroValor();
    if (!Esperar())
        return 3;
    Imprimir("R", QString::number(int(baixa.Confirmar())));
    for (const QString &m : teste.services.prompter->texts())
        Imprimir("M", m);
    return 0;
}

// --papel acordo <local> <senha> <usuário> [esperar]: the clerk confirms an
// agreement that closes the open receivable, on what his debt listing
// showed; told to wait, he confirms on a line of input.
int Acordo(const QStringList &a)
{
    return EstacaoTeste::Rodar(a.value(0), a.value(1), [&](Connection &conexao) {
        Dataset listados(&conexao);
        listados.setSql(QStringLiteral("SELECT * FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 501"));
        ConfirmacaoAcordo::Pedido pedido;
        pedido.debitos = { BaixaFixture::RecebimentoAberto };
        pedido.linhas = { Simulada };
        pedido.idUsuario = a.value(2).toInt();
        if (!listados.open() || (a.value(3) == QLatin1String("esperar") && !Esperar()))
            return;
        pedido.mostrados = { TravaRecebimento::DoDataset(listados) };
        QString recusa;
        Imprimir("R", QString::number(int(ConfirmacaoAcordo::Executar(conexao, pedido, nullptr, &recusa))));
        if (!recusa.isEmpty())
            Imprimir("M", recusa);
    });
}

} // namespace

void TestBaixaConcorrente::init()
{
    m_servidor = std::make_unique<FirebirdServer>();
    QString erro;
    QVERIFY2(m_servidor->start(&erro), qPrintable(erro));
    const QString banco = m_servidor->createDatabase(QStringLiteral("caixa.fdb"), &erro);
    QVERIFY2(!banco.isEmpty(), qPrintable(erro));
    m_local = m_servidor->connectionString(banco);
    Connection c;
    QVERIFY(c.open(EstacaoTeste::Configuracao(m_local, m_servidor->password())));
    QVERIFY(EsquemaBanco::Criar(c));
    QVERIFY(BaixaFixture::Criar(c, m_servidor->folder() + QStringLiteral("recibo.txt")));
    for (const auto &[id, nome] : { std::pair { CaixaUm, "ANA CAIXA" }, std::pair { CaixaDois, "BRUNO CAIXA" },
             std::pair { Cobradora, "CARLA COBRANCA" } })
        QVERIFY(c.execute(QStringLiteral("INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_NOME, TX_USUARIO, ID_GRUPO) "
                                         "VALUES (?, ?, ?, 1)"),
            { id, QString::fromLatin1(nome), QString::fromLatin1(nome).section(' ', 0, 0) }));
    QVERIFY(c.execute(QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, VL_DOCUMENTO, "
                                     "TP_RECEBIMENTO, TP_SITUACAO, TP_LANCAMENTO, ID_LANCAMENTO) VALUES "
                                     "(?, 10, 90, 'S', 'A', 'DEB', 1)"),
        { Simulada }));
}

void TestBaixaConcorrente::cleanup()
{
    m_servidor.reset();
}

QVariant TestBaixaConcorrente::ler(const QString &sql)
{
    Connection c;
    if (!c.open(EstacaoTeste::Configuracao(m_local, m_servidor->password())))
        return {};
    return c.selectRow(sql).value(0);
}

std::unique_ptr<QProcess> TestBaixaConcorrente::abrir(const QString &papel, int usuario)
{
    auto p = std::make_unique<QProcess>();
    ProcessoFilho::Iniciar(*p, papel, { m_local, m_servidor->password(), QString::number(usuario), "esperar" });
    while (!p->canReadLine() && p->state() == QProcess::Running)
        p->waitForReadyRead(1000);
    const QByteArray pronto = p->readLine();
    [&] { QCOMPARE(pronto, QByteArray("PRONTO \n")); }();
    return p;
}

QList<QByteArray> TestBaixaConcorrente::confirmar(QProcess &estacao)
{
    estacao.write("OK\n");
    estacao.closeWriteChannel();
    [&] {
        QVERIFY(estacao.waitForFinished(120000));
        QCOMPARE(estacao.exitCode(), 0);
    }();
    return Linhas(estacao);
}

QList<QByteArray> TestBaixaConcorrente::acordo(int usuario)
{
    QProcess p;
    ProcessoFilho::Iniciar(p, QStringLiteral("acordo"), { m_local, m_servidor->password(), QString::number(usuario) });
    [&] {
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
    }();
    return Linhas(p);
}

void TestBaixaConcorrente::doisCaixasNoMesmoRecebimento()
{
    std::unique_ptr<QProcess> ana = abrir(QStringLiteral("caixa"), CaixaUm);
    std::unique_ptr<QProcess> bruno = abrir(QStringLiteral("caixa"), CaixaDois);
    QVERIFY(!QTest::currentTestFailed());
    const QList<QByteArray> primeiro = confirmar(*ana);
    const QList<QByteArray> segundo = confirmar(*bruno);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(primeiro, QList<QByteArray> { Respostas.arg(int(BaixaRecebimento::Resultado::Baixada)).toUtf8() });
    const QList<QByteArray> esperado { Respostas.arg(int(BaixaRecebimento::Resultado::JaAlterada)).toUtf8(),
        "M Este recebimento já foi baixado por ANA CAIXA em 31/01/2024 14:05" };
    QCOMPARE(segundo, esperado);
    QCOMPARE(ler("SELECT TP_SITUACAO || ID_USUARIO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 501").toString(),
        QStringLiteral("B%1").arg(CaixaUm));
}

void TestBaixaConcorrente::acordoEntreAbrirEConfirmar()
{
    std::unique_ptr<QProcess> ana = abrir(QStringLiteral("caixa"), CaixaUm);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(
        acordo(Cobradora), QList<QByteArray> { Respostas.arg(int(ConfirmacaoAcordo::Resultado::Confirmado)).toUtf8() });
    const QList<QByteArray> esperado { Respostas.arg(int(BaixaRecebimento::Resultado::JaAlterada)).toUtf8(),
        "M Este recebimento já foi liquidado por acordo por CARLA COBRANCA em 31/01/2024 14:05" };
    QCOMPARE(confirmar(*ana), esperado);
    QCOMPARE(ler("SELECT TP_SITUACAO || COALESCE(DT_RECEBIMENTO, '-') || ID_USUARIO FROM FSC_RECEBIMENTOS "
                 "WHERE ID_RECEBIMENTO = 501")
                 .toString(),
        QStringLiteral("X-%1").arg(Cobradora));
    QVERIFY(ler("SELECT VL_FORMA_1 FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 501").isNull());
}

// The clerk's listing showed another document value than the row holds
// when he confirms (a cashier changed it meanwhile): the agreement closes
// nothing; read again, it goes through.
void TestBaixaConcorrente::acordoSobreValoresMudados()
{
    std::unique_ptr<QProcess> carla = abrir(QStringLiteral("acordo"), Cobradora);
    QVERIFY(!QTest::currentTestFailed());
    Connection c;
    QVERIFY(c.open(EstacaoTeste::Configuracao(m_local, m_servidor->password())));
    QVERIFY(c.execute("UPDATE FSC_RECEBIMENTOS SET VL_DOCUMENTO = 95, ID_USUARIO = ?, DT_ATUALIZACAO = "
                      "'2024-01-30 09:15:00' WHERE ID_RECEBIMENTO = 501",
        { CaixaDois }));
    const QList<QByteArray> esperado { Respostas.arg(int(ConfirmacaoAcordo::Resultado::DebitoFechado)).toUtf8(),
        "M Este recebimento foi alterado por BRUNO CAIXA em 30/01/2024 09:15" };
    QCOMPARE(confirmar(*carla), esperado);
    QCOMPARE(
        ler("SELECT TP_SITUACAO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 501").toString(), QStringLiteral("A"));
    QCOMPARE(
        ler("SELECT TP_RECEBIMENTO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 9001").toString(), QStringLiteral("S"));
    QCOMPARE(
        acordo(Cobradora), QList<QByteArray> { Respostas.arg(int(ConfirmacaoAcordo::Resultado::Confirmado)).toUtf8() });
}

int main(int argc, char *argv[])
{
    return ProcessoFilho::Executar<TestBaixaConcorrente>(
        argc, argv, { { QStringLiteral("caixa"), Caixa }, { QStringLiteral("acordo"), Acordo } });
}

#include "tst_baixaconcorrente.moc"
