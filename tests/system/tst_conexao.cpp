/*
 * Each test gets a fresh SistemaTeste with sistema.ini already written, and drops it afterwards,
 * so every case starts with no database file. Most tests start the system module, then inspect the
 * fake prompter and clock and query through the module's connection. A start that stops the
 * program throws ProcessTerminated, which the version and unreachable-server cases expect. The
 * respostas and quedaDaSessao cases call the error-mapping functions directly with Firebird status
 * codes and use no database.
 */
#include "system/RespostaErroBanco.h"
#include "system/SenhaUsuario.h"

#include "support/system/SistemaTeste.h"

#include <QFile>
#include <QTest>

// Connecting at start-up: a new database gets the schema and exactly the
// default rows, once; the version check; the server time and the clock; and
// the single handler of database errors.
class TestConexao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_teste.reset(); }
    void bancoNovoRecebeEsquemaELinhasPadraoUmaVez();
    void versao_data();
    void versao();
    void relogioSoEAcertadoQuandoConfigurado_data();
    void relogioSoEAcertadoQuandoConfigurado();
    void dataHoraServidorNulaDaAHoraLocal();
    void respostas_data();
    void respostas();
    void quedaDaSessao_data();
    void quedaDaSessao();
    void chaveDuplicadaContinuaEGravaLog();
    void servidorInexistenteParaOPrograma();

private:
    // Counts a table's rows through the started system's connection, so iniciar must run first.
    int contar(const QString &tabela);
    std::unique_ptr<SistemaTeste> m_teste;
};

void TestConexao::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->escreverIni();
}

int TestConexao::contar(const QString &tabela)
{
    return m_teste->sistema->IBODatabase.selectRow(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).value(0).toInt();
}

void TestConexao::bancoNovoRecebeEsquemaELinhasPadraoUmaVez()
{
    // init wrote only the ini, so no database exists yet; starting the module creates it.
    QVERIFY(!QFile::exists(m_teste->caminhoBanco()));
    TdtmSistema *s = m_teste->iniciar();
    QVERIFY(QFile::exists(m_teste->caminhoBanco()));
    // Creating the new database shows exactly one confirmation.
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QCOMPARE(m_teste->services.prompter->shown.first().type, MessageType::Confirmation);
    // Cleared so the check after the restart sees only messages from the second start.
    m_teste->services.prompter->shown.clear();
    Connection &c = s->IBODatabase;
    for (const char *tabela :
        { "SIS_GRUPOS", "SIS_USUARIOS", "SIS_EMPRESA", "SIS_VERSAO", "SIS_INTERNET", "SIS_BACKUP" })
        QCOMPARE(contar(QLatin1String(tabela)), 1);
    QCOMPARE(c.selectRow("SELECT TX_DESCRICAO, ID_GRUPO, ID_USUARIO FROM SIS_GRUPOS"),
        QVector<QVariant>({ QStringLiteral("ADMINISTRADOR DO SISTEMA"), 1, 0 }));
    const QVector<QVariant> usuario
        = c.selectRow("SELECT TX_NOME, TX_USUARIO, TX_DESCRICAO, ID_GRUPO, ID_USUARIO, TX_SENHA, TX_SENHA2 "
                      "FROM SIS_USUARIOS");
    QCOMPARE(usuario.mid(0, 5),
        QVector<QVariant>(
            { QStringLiteral("MASTER"), QStringLiteral("MASTER"), QStringLiteral("ADMINISTRADOR DO SISTEMA"), 1, 1 }));
    // The stored passwords are hashes, TX_SENHA of "torvil" and TX_SENHA2 of "TORVIL", and the
    // next query shows neither column contains the plain text.
    QVERIFY(SenhaUsuario::EhHash(usuario[5].toString()));
    QVERIFY(SenhaUsuario::Conferir(QStringLiteral("torvil"), usuario[5].toString()));
    QVERIFY(SenhaUsuario::Conferir(QStringLiteral("TORVIL"), usuario[6].toString()));
    QCOMPARE(c.selectRow("SELECT COUNT(*) FROM SIS_USUARIOS WHERE TX_SENHA CONTAINING 'TORVIL' "
                         "OR TX_SENHA2 CONTAINING 'TORVIL'")
                 .value(0)
                 .toInt(),
        0);
    QCOMPARE(c.selectRow("SELECT ID_EMPRESA, TX_NOME, ID_USUARIO FROM SIS_EMPRESA"),
        QVector<QVariant>({ 1, QStringLiteral("NOME DA EMPRESA"), 0 }));
    QVERIFY(c.selectRow("SELECT CD_VERSAO FROM SIS_VERSAO").value(0).isNull());
    QCOMPARE(c.selectRow("SELECT ID_INTERNET FROM SIS_INTERNET").value(0).toInt(), 1);
    QCOMPARE(c.selectRow("SELECT ID_BACKUP FROM SIS_BACKUP").value(0).toInt(), 1);
    // A new database starts with no rights rows and no grants.
    QCOMPARE(contar("SIS_ACESSOS") + contar("SIS_GRUPOS_ACESSOS"), 0);

    m_teste->encerrar();
    // The restart over the existing database must add no second default row and show no message.
    s = m_teste->iniciar();
    for (const char *tabela :
        { "SIS_GRUPOS", "SIS_USUARIOS", "SIS_EMPRESA", "SIS_VERSAO", "SIS_INTERNET", "SIS_BACKUP" })
        QCOMPARE(contar(QLatin1String(tabela)), 1);
    QCOMPARE(s->IBODatabase.selectRow("SELECT MAX(ID_CODIGO) FROM SIS_CODIGOS").value(0).toInt(), 1);
    QVERIFY(m_teste->services.prompter->shown.isEmpty());
}

void TestConexao::versao_data()
{
    QTest::addColumn<QVariant>("noBanco");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("vazia aceita tudo") << QVariant() << "2.80.221.0" << true;
    QTest::newRow("prefixo curto") << QVariant("2.8") << "2.80.221.0" << true;
    QTest::newRow("prefixo de tres partes") << QVariant("2.80.221") << "2.80.221.0" << true;
    QTest::newRow("outra versao") << QVariant("2.80.221") << "2.80.3.0" << false;
    QTest::newRow("parte a mais") << QVariant("2.80.2210") << "2.80.221.0" << false;
    QTest::newRow("programa sem versao") << QVariant("9.9") << "" << true;
}

void TestConexao::versao()
{
    QFETCH(QVariant, noBanco);
    QFETCH(QString, programa);
    QFETCH(bool, aceita);
    m_teste->copiarBancoVazio();
    {
        Connection c;
        ConnectionSettings cfg;
        cfg.location = m_teste->caminhoBanco();
        QVERIFY(c.open(cfg));
        QVERIFY(c.execute("INSERT INTO SIS_VERSAO (CD_VERSAO) VALUES (?)", { noBanco }));
    }
    bool parou = false;
    try {
        m_teste->iniciar({}, programa);
    } catch (const ProcessTerminated &) {
        parou = true;
    }
    QCOMPARE(parou, !aceita);
    if (!aceita) {
        QCOMPARE(m_teste->services.prompter->shown.size(), 1);
        QCOMPARE(m_teste->services.prompter->shown.first().type, MessageType::Error);
        // The rejection message names both versions, the stored one first.
        QCOMPARE(m_teste->services.prompter->shown.first().text,
            QStringLiteral("A versão do banco de dados (%1) é diferente da versão do programa (%2). "
                           "Por favor atualize o seu sistema.")
                .arg(noBanco.toString(), programa));
    }
}

void TestConexao::relogioSoEAcertadoQuandoConfigurado_data()
{
    QTest::addColumn<QByteArray>("valor");
    QTest::addColumn<int>("acertos");
    QTest::newRow("desligado") << QByteArray("0") << 0;
    QTest::newRow("ligado") << QByteArray("1") << 1;
}

void TestConexao::relogioSoEAcertadoQuandoConfigurado()
{
    QFETCH(QByteArray, valor);
    QFETCH(int, acertos);
    m_teste->copiarBancoVazio();
    // The ini is written by hand so that AjustarDataHora takes the row's value.
    m_teste->programa.write("sistema.ini",
        "[Dados]\r\nDir=" + m_teste->caminhoBanco().toLocal8Bit() + "\r\n[Sistema]\r\nAjustarDataHora=" + valor
            + "\r\n");
    // One second of slack on each side of the start bounds the time that was set. Its milliseconds
    // must be zero.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    m_teste->iniciar();
    QCOMPARE(m_teste->services.clock->setTimes.size(), acertos);
    if (acertos) {
        const QDateTime acertado = m_teste->services.clock->setTimes.first();
        QCOMPARE(acertado.time().msec(), 0);
        QVERIFY(acertado >= antes && acertado <= QDateTime::currentDateTime().addSecs(1));
    }
}

void TestConexao::dataHoraServidorNulaDaAHoraLocal()
{
    m_teste->copiarBancoVazio();
    TdtmSistema *s = m_teste->iniciar();
    QVERIFY(qAbs(s->DataHoraServidor().secsTo(QDateTime::currentDateTime())) < 5);
    // The server-time query is replaced with one yielding NULL; the module then answers with the
    // fake clock's current time.
    s->tblServerDateTime->setSql("SELECT CAST(NULL AS TIMESTAMP) AS DT_SERVIDOR FROM RDB$DATABASE");
    QCOMPARE(s->DataHoraServidor(), m_teste->services.clock->current);
}

void TestConexao::respostas_data()
{
    QTest::addColumn<long>("codigo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("acao");
    QTest::addColumn<QString>("inicio");
    using A = RespostaErroBanco::Acao;
    const int erro = int(MessageType::Error), aviso = int(MessageType::Warning);
    QTest::newRow("bug check") << 335544333L << erro << int(A::Parar) << "O banco de dados parece estar inconsistente.";
    QTest::newRow("db corrupt") << 335544335L << erro << int(A::Parar) << "O banco de dados parece estar corrompido.";
    QTest::newRow("deadlock") << 335544336L << aviso << int(A::Continuar) << "Este registro está em uso";
    QTest::newRow("lock conflict") << 335544345L << aviso << int(A::Continuar) << "Ocorreu uma atualização simultânea";
    QTest::newRow("unavailable") << 335544375L << erro << int(A::Parar) << "Servidor de banco de dados Firebird";
    QTest::newRow("corrupt") << 335544404L << erro << int(A::Parar) << "O banco de dados está corrompido.";
    QTest::newRow("foreign key") << 335544466L << aviso << int(A::Continuar) << "Houve uma violação de integridade";
    QTest::newRow("unique") << 335544665L << aviso << int(A::Continuar) << "Não é possível confirmar um registro";
    QTest::newRow("host lookup") << 335544704L << erro << int(A::Parar) << "O endereço IP do servidor";
    // The network message embeds the location it was given, followed by two carriage returns.
    QTest::newRow("network") << 335544721L << erro << int(A::Parar)
                             << "Não foi possível conectar ao banco:host:/b.fdb\r\rPor favor, contacte";
    QTest::newRow("lost") << 335544741L << int(MessageType::Confirmation) << int(A::OferecerReconexao)
                          << "A conexão com o banco de dados foi perdida. Deseja reconectar?";
    // A code not among the listed ones gets the generic inconsistency message, as an error that
    // stops.
    QTest::newRow("outro") << 335544347L << erro << int(A::Parar) << "Ocorreu uma inconsistência";
}

void TestConexao::respostas()
{
    QFETCH(long, codigo);
    QFETCH(int, tipo);
    QFETCH(int, acao);
    QFETCH(QString, inicio);
    const RespostaErroBanco r = RespostaParaErroBanco(codigo, QStringLiteral("host:/b.fdb"));
    QCOMPARE(int(r.tipo), tipo);
    QCOMPARE(int(r.acao), acao);
    QVERIFY2(r.mensagem.startsWith(inicio), qPrintable(r.mensagem));
}

void TestConexao::quedaDaSessao_data()
{
    QTest::addColumn<QVector<long>>("codigos");
    QTest::addColumn<bool>("aberta");
    QTest::addColumn<long>("esperado");
    // Rows: with a session open, a read or network failure is answered as a lost connection. While
    // connecting, a network code stays as it is, and a duplicate key passes through. When the
    // host-lookup code appears among the codes, it is the answer even though it is not first.
    QTest::newRow("leitura com sessao aberta") << QVector<long> { 335544726L } << true << 335544741L;
    QTest::newRow("rede com sessao aberta") << QVector<long> { 335544721L, 335544726L } << true << 335544741L;
    QTest::newRow("rede ao conectar") << QVector<long> { 335544721L } << false << 335544721L;
    QTest::newRow("duplicada") << QVector<long> { 335544665L } << true << 335544665L;
    QTest::newRow("nome do servidor") << QVector<long> { 335544721L, 335544704L, 335544706L } << false << 335544704L;
}

void TestConexao::quedaDaSessao()
{
    QFETCH(QVector<long>, codigos);
    QFETCH(bool, aberta);
    QFETCH(long, esperado);
    DatabaseError e;
    e.codes = codigos;
    // The single code is the first of the list, as the error object carries both.
    e.code = codigos.first();
    QCOMPARE(CodigoParaResposta(e, aberta), esperado);
}

void TestConexao::chaveDuplicadaContinuaEGravaLog()
{
    m_teste->copiarBancoVazio();
    TdtmSistema *s = m_teste->iniciar();
    // A second company with id 1 clashes with the default row's primary key. The post fails, shows
    // one warning and lets the program continue.
    QVERIFY(s->tblEmpresa->open());
    QVERIFY(s->tblEmpresa->append());
    s->tblEmpresa->setValue("ID_EMPRESA", 1);
    QVERIFY(!s->tblEmpresa->post());
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QCOMPARE(m_teste->services.prompter->shown.first().text,
        QStringLiteral("Não é possível confirmar um registro duplicado. Clique OK para continuar"));
    // The log's file name is fixed, so its date does not follow the real clock.
    const QByteArray log = m_teste->programa.read("log/log_20240131.txt");
    QVERIFY2(log.contains("PK_SIS_EMPRESA"), log.constData());
    // Cancelling the append leaves only the default company row.
    s->tblEmpresa->cancel();
    QCOMPARE(s->tblEmpresa->recordCount(), 1);
}

void TestConexao::servidorInexistenteParaOPrograma()
{
    // Port 1 on the loopback address with a path that does not exist. The start stops with one
    // error message, and the log names the host.
    m_teste->programa.write("sistema.ini", "[Dados]\r\nDir=127.0.0.1/1:/nao/existe.fdb\r\n");
    QVERIFY_THROWS_EXCEPTION(ProcessTerminated, m_teste->iniciar());
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QCOMPARE(m_teste->services.prompter->shown.first().type, MessageType::Error);
    QCOMPARE(m_teste->services.prompter->shown.first().text,
        QStringLiteral("Não foi possível conectar ao banco:127.0.0.1/1:/nao/existe.fdb\r\rPor favor, contacte o "
                       "administrador da rede."));
    QVERIFY(m_teste->programa.read("log/log_20240131.txt").contains("127.0.0.1"));
}

QTEST_MAIN(TestConexao)
#include "tst_conexao.moc"
