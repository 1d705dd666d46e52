/*
 * Tests creating TdtmSistema through a SistemaTeste fixture. init builds a new fixture and copies
 * in an empty database before each test, and cleanup destroys it. Each test writes the ini files
 * it needs into the fixture's temporary program and etc folders, then calls criar. It then checks
 * the module's fields, or the messages and clock calls recorded by the fake services. Other tests
 * check the process-wide QLocale, the UserSetting values persisted in registro.ini, and the log
 * file written by GravarLogErro.
 */
#include "framework/UserSetting.h"
#include "system/udtmSistema.h"

#include "support/system/SistemaTeste.h"

#include <InformacaoVersao.h>

#include <QLocale>
#include <QTest>

#include <limits>

// Creating the system module: the stops of the start-up, the values it keeps,
// the maker's ini, the per-user settings and the process-wide formats.
class TestDtmSistema : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void paraSemConfiguracao_data();
    void paraSemConfiguracao();
    void leConfiguracaoEIniDoFabricante();
    void intervaloDeConexaoNaoTransborda_data();
    void intervaloDeConexaoNaoTransborda();
    void formatosBrasileirosQualquerQueSejaOLocal();
    void preferenciasDoUsuarioCriamOPadrao();
    void logUsaOsDadosDoSistema();

private:
    // Passes the command-line arguments to the fixture, which creates the module. A test passes
    // "BD=002" this way to pick a database entry.
    TdtmSistema *criar(const QStringList &argumentos = {}) { return m_teste->iniciar(argumentos); }
    std::unique_ptr<SistemaTeste> m_teste;
    // These point into members of m_teste. They are valid only between init and cleanup, because
    // cleanup destroys the fixture they point into.
    FakeServices *m_services = nullptr;
    TempDir *m_programa = nullptr;
    TempDir *m_etc = nullptr;
};

void TestDtmSistema::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_services = &m_teste->services;
    m_programa = &m_teste->programa;
    m_etc = &m_teste->etc;
    // Runs before every test, so any test whose ini names the fixture's database path finds a file
    // there.
    m_teste->copiarBancoVazio();
}

void TestDtmSistema::cleanup()
{
    m_teste.reset();
}

void TestDtmSistema::paraSemConfiguracao_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("mensagem");
    // An empty ini means no sistema.ini is written at all. The expected result is the Error
    // message about the missing file.
    QTest::newRow("sem sistema.ini") << QByteArray() << int(MessageType::Error)
                                     << "Não foi encontrado o arquivo de configuração SISTEMA.INI.\r\rPor favor "
                                        "verifique o diretório do executável ou as propriedades do atalho.";
    // The update section's flag makes start-up stop with a Warning, even though a database Dir is
    // present. Its keys are written as escaped single bytes, not as UTF-8.
    QTest::newRow("em atualizacao") << QByteArray(
        "[Atualiza\xe7\xe3o]\r\nSitua\xe7\xe3o=S\r\n[Dados]\r\nDir=/b.fdb\r\n")
                                    << int(MessageType::Warning)
                                    << "O Quorvant está sendo atualizado no momento.\r\rPor favor, aguarde alguns "
                                       "instantes para tentar novamente.";
}

// For each row, creation must end by throwing ProcessTerminated after showing exactly one message
// of the given type and text. No clock set call may be recorded, so the stop comes before any date
// and time adjustment.
void TestDtmSistema::paraSemConfiguracao()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, tipo);
    QFETCH(QString, mensagem);
    if (!ini.isEmpty())
        m_programa->write("sistema.ini", ini);
    try {
        criar();
        QFAIL("o programa deveria ter parado");
    } catch (const ProcessTerminated &) {
    }
    QCOMPARE(m_services->prompter->shown.size(), 1);
    QCOMPARE(int(m_services->prompter->shown.first().type), tipo);
    QCOMPARE(m_services->prompter->shown.first().text, mensagem);
    QVERIFY(m_services->clock->setTimes.isEmpty());
}

void TestDtmSistema::leConfiguracaoEIniDoFabricante()
{
    // BD=002 on the command line picks Dir002 under [Bancos]. AjustarDataHora=0 and Inicio=2 are
    // checked below.
    m_programa->write("sistema.ini",
        "[Bancos]\r\nDir002=" + m_teste->caminhoBanco().toLocal8Bit()
            + "\r\n[Sistema]\r\nAjustarDataHora=0\r\nInicio=2\r\n[Instalacao]\r\nTipo=S\r\n");
    // The maker's ini in the etc folder is the only place [Impressora40] is given, so these
    // printer values come from there.
    m_etc->write("Quorvant/sistema.ini", "[Impressora40]\r\nNome=lpt2\r\nVias=3\r\n");
    TdtmSistema *s = criar({ "BD=002" });
    QVERIFY(m_services->prompter->shown.isEmpty());
    QCOMPARE(dtmSistema(), s);
    QCOMPARE(s->DiretorioSistema, m_programa->path());
    QCOMPARE(s->CaminhoBanco, m_teste->caminhoBanco());
    QCOMPARE(s->DiretorioTemporario, m_programa->file("dados/temp.gdb"));
    QVERIFY(s->IBODatabase.isOpen());
    QVERIFY(!s->AjustarDataHora);
    // Inicio=2 gives 2 × 60000 = 120000 ms.
    QCOMPARE(s->IntervaloConexaoMs, 120000);
    QCOMPARE(s->TipoInstalacao, QStringLiteral("S"));
    QCOMPARE(s->Impressora40.nome, QStringLiteral("lpt2")); // as written
    QCOMPARE(s->Impressora40.vias, 3);
    // avanco is in neither ini, so 9 is the module's default.
    QCOMPARE(s->Impressora40.avanco, 9);
}

void TestDtmSistema::intervaloDeConexaoNaoTransborda_data()
{
    QTest::addColumn<QByteArray>("inicio");
    QTest::addColumn<int>("intervalo");
    // 35792 × 60000 = 2147520000, which is above INT_MAX (2147483647), so the value clamps to the
    // maximum. 35791 × 60000 = 2147460000 would still fit. The negative value clamps to INT_MIN
    // the same way. A value that does not parse as an int gives 0.
    QTest::newRow("acima") << QByteArray("35792") << std::numeric_limits<int>::max();
    QTest::newRow("abaixo") << QByteArray("-35792") << std::numeric_limits<int>::min();
    QTest::newRow("fora dos inteiros") << QByteArray("99999999999") << 0;
}

void TestDtmSistema::intervaloDeConexaoNaoTransborda()
{
    QFETCH(QByteArray, inicio);
    QFETCH(int, intervalo);
    // The fixture's standard ini with this extra Inicio line.
    m_teste->escreverIni("Inicio=" + inicio + "\r\n");
    QCOMPARE(criar()->IntervaloConexaoMs, intervalo);
}

void TestDtmSistema::formatosBrasileirosQualquerQueSejaOLocal()
{
    // The default locale is set to US English before creation, so passing checks prove that
    // creating the module replaces the process-wide default.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_teste->escreverIni();
    criar();
    const QLocale local;
    // Brazilian conventions: '.' groups thousands, ',' marks decimals, and the short date format
    // is dd/MM/yyyy, both when formatting and when parsing.
    QCOMPARE(local.toString(1234567.5, 'f', 2), QStringLiteral("1.234.567,50"));
    QCOMPARE(local.toDouble(QStringLiteral("1.234,5")), 1234.5);
    QCOMPARE(local.toString(QDate(2024, 1, 31), QLocale::ShortFormat), QStringLiteral("31/01/2024"));
    QCOMPARE(local.toDate(QStringLiteral("05/02/2024"), QLocale::ShortFormat), QDate(2024, 2, 5));
}

void TestDtmSistema::preferenciasDoUsuarioCriamOPadrao()
{
    m_teste->escreverIni();
    TdtmSistema *s = criar();
    // The setting reads 0 before anything is written. After write(1), a separate UserSetting on
    // the same key sees 1, and the value is persisted in registro.ini in the program folder.
    QCOMPARE(s->OcultarNotas.readInteger(), 0);
    s->OcultarNotas.write(1);
    QCOMPARE(UserSetting("Software\\Quorvant\\Relvanta.exe", "OcultarNotas").readInteger(), 1);
    const QByteArray registro = m_programa->read("registro.ini");
    QVERIFY2(registro.contains("Quorvant") && registro.contains("OcultarNotas=1"), registro.constData());

    // Reading a key that does not exist returns an empty string and also writes the key with an
    // empty value into registro.ini.
    const UserSetting usuario("Software\\Quorvant", "Usuario");
    QCOMPARE(usuario.readString(), QString());
    QVERIFY(m_programa->read("registro.ini").contains("Usuario="));
}

void TestDtmSistema::logUsaOsDadosDoSistema()
{
    m_teste->escreverIni();
    // This 30-character host name appears cut to its first 15 characters ("UM-NOME-DE-ESTA") in
    // the log line below.
    m_services->host->name = QStringLiteral("UM-NOME-DE-ESTACAO-MUITO-LONGO");
    TdtmSistema *s = criar();
    s->FormularioAtual = QStringLiteral("cadRegioes");
    s->NomeUsuarioAtual = QStringLiteral("MASTER");
    // The file name and the timestamp come from the fake clock's 31/01/2024 14:05:09.
    // GravarLogErro returns the path of the file it wrote.
    QCOMPARE(s->GravarLogErro({ "falhou" }), m_programa->file("log/log_20240131.txt"));
    // The second line of the file. value(1) gives an empty array when the file has fewer lines, so
    // the comparison fails instead of crashing.
    const QByteArray linha = m_programa->read("log/log_20240131.txt").split('\n').value(1);
    // The line ends in \r before the split \n, so lines are written CRLF. The accented letters are
    // single bytes, not UTF-8.
    QCOMPARE(linha,
        QByteArray("31/01/2024 14:05:09 - M\xf3"
                   "dulo: Relvanta.exe - Formul\xe1rio: cadRegioes - Vers\xe3o: ")
            + QByteArray(InformacaoVersao::VersaoArquivo) + " - Computador: UM-NOME-DE-ESTA - Usu\xe1rio: MASTER\r");
}

QTEST_MAIN(TestDtmSistema)
#include "tst_udtmsistema.moc"
