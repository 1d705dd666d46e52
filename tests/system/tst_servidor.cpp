#include "data/SqlScript.h"
#include "system/EsquemaBanco.h"

#include "support/data/FirebirdServer.h"
#include "support/system/SistemaTeste.h"

#include <QTest>

// The program on a database served by a Firebird server (host/port:path):
// start-up with the default rows, and a connection lost when the server
// restarts, taken up again or ending the program as the user answers.
class TestServidor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { m_teste.reset(); }
    void iniciaPeloServidor();
    void conexaoPerdida_data();
    void conexaoPerdida();

private:
    FirebirdServer m_servidor;
    QString m_modelo;
    std::unique_ptr<SistemaTeste> m_teste;
    QString m_local;
};

void TestServidor::initTestCase()
{
    QString erro;
    QVERIFY2(m_servidor.start(&erro), qPrintable(erro));
}

void TestServidor::init()
{
    static int n = 0;
    QString erro;
    const QString banco = m_servidor.createDatabase(QStringLiteral("base%1.fdb").arg(++n), &erro);
    QVERIFY2(!banco.isEmpty(), qPrintable(erro));
    m_local = m_servidor.connectionString(banco);
    {
        Connection c;
        ConnectionSettings cfg;
        cfg.location = m_local;
        cfg.password = m_servidor.password();
        QVERIFY(c.open(cfg));
        QVERIFY(EsquemaBanco::Criar(c));
    }
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->programa.write("sistema.ini",
        "[Dados]\r\nDir=" + m_local.toLocal8Bit() + "\r\nSenha=" + m_servidor.password().toLocal8Bit()
            + "\r\n[Sistema]\r\nAjustarDataHora=0\r\n");
}

void TestServidor::iniciaPeloServidor()
{
    TdtmSistema *s = m_teste->iniciar();
    QVERIFY(s->IBODatabase.isOpen());
    QVERIFY(m_teste->services.prompter->shown.isEmpty());
    QCOMPARE(
        s->IBODatabase.selectRow("SELECT TX_USUARIO FROM SIS_USUARIOS").value(0).toString(), QStringLiteral("MASTER"));
    QCOMPARE(s->GerarCodigo("X"), 1);
}

void TestServidor::conexaoPerdida_data()
{
    QTest::addColumn<bool>("reconectar");
    QTest::newRow("Sim reconecta") << true;
    QTest::newRow("Não encerra") << false;
}

void TestServidor::conexaoPerdida()
{
    QFETCH(bool, reconectar);
    TdtmSistema *s = m_teste->iniciar();
    QString erro;
    QVERIFY2(m_servidor.restart(&erro), qPrintable(erro));
    m_teste->services.prompter->answers = { reconectar ? MessageAnswer::Yes : MessageAnswer::No };
    bool encerrou = false;
    try {
        QVERIFY(!s->tblEmpresa->open());
    } catch (const ProcessTerminated &) {
        encerrou = true;
    }
    QCOMPARE(encerrou, !reconectar);
    const QList<ShownMessage> &mensagens = m_teste->services.prompter->shown;
    QVERIFY(!mensagens.isEmpty());
    QCOMPARE(mensagens.first().text, QStringLiteral("A conexão com o banco de dados foi perdida. Deseja reconectar?"));
    QCOMPARE(mensagens.first().buttons, MessageButtons::YesNo);
    QVERIFY(!m_teste->programa.read("log/log_20240131.txt").isEmpty());
    if (reconectar) {
        QVERIFY(s->tblEmpresa->open());
        QCOMPARE(s->tblEmpresa->field("TX_NOME").asString(), QStringLiteral("NOME DA EMPRESA"));
        QCOMPARE(mensagens.size(), 1);
    }
}

QTEST_MAIN(TestServidor)
#include "tst_servidor.moc"
