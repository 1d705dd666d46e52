/*
 * Exercises start-up against a missing database: init gives each test a fresh SistemaTeste with
 * its ini written, and cleanup drops it. perguntaAntesDeCriar checks the single Yes/No
 * confirmation and what each answer leaves on disk. The interrupted-creation test runs
 * criarEMorrer in a child process, registered in main under the name "criar", then starts normally
 * in the parent and expects a complete database to replace the leftover temporary file. The accent
 * test writes sistema.ini in two encodings and starts twice on the same database.
 */
#include "data/Windows1252.h"
#include "framework/UserSetting.h"
#include "system/CriacaoBanco.h"

#include "support/framework/ProcessoFilho.h"
#include "support/system/SistemaTeste.h"

#include <QDir>
#include <QFile>

#include <csignal>

// A missing local database: the question before creating it, the progress
// window, a creation killed half way, and folders with accents.
class TestCriacaoBanco : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_teste.reset(); }
    void perguntaAntesDeCriar_data();
    void perguntaAntesDeCriar();
    void criacaoInterrompidaNaoDeixaBancoPelaMetade();
    void pastaComAcentos_data();
    void pastaComAcentos();

private:
    QString pergunta(const QString &caminho) const;
    int contar(const QString &tabela);
    std::unique_ptr<SistemaTeste> m_teste;
};

namespace {

// A second process that starts the program on a missing database, answers
// "Sim" and is killed (SIGKILL) after the second step of the creation.
int criarEMorrer(const QStringList &argumentos)
{
    // The parent passes the program folder as the only argument; the registry file and the etc
    // folder are built from it, so the child uses the parent's paths.
    const QString programa = argumentos.value(0);
    UserSetting::setStorePath(programa + QStringLiteral("registro.ini"));
    FakeServices services;
    // onAdvance gets the number of finished steps. Raising SIGKILL at 2 ends the process with no
    // unwinding or cleanup, which is what the parent's CrashExit check relies on.
    services.progress->onAdvance = [](int feitos) {
        if (feitos == 2)
            std::raise(SIGKILL);
    };
    // Building the system is what runs the prompt and the creation.
    TdtmSistema sistema(OpcoesSistema { programa, {}, programa + QStringLiteral("etc") });
    // Reached only if the creation never advances to step 2, in which case the parent's CrashExit
    // check fails.
    return 0;
}

} // namespace

void TestCriacaoBanco::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->escreverIni();
}

QString TestCriacaoBanco::pergunta(const QString &caminho) const
{
    // The exact text the prompter must have shown, with the database path at %1.
    return QStringLiteral("O banco de dados %1 não existe. Deseja criar um novo banco de dados?").arg(caminho);
}

int TestCriacaoBanco::contar(const QString &tabela)
{
    // Takes the first column of the single row as the row count.
    return m_teste->sistema->IBODatabase.selectRow(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).value(0).toInt();
}

void TestCriacaoBanco::perguntaAntesDeCriar_data()
{
    QTest::addColumn<bool>("sim");
    QTest::newRow("Sim cria") << true;
    QTest::newRow("Não para") << false;
}

void TestCriacaoBanco::perguntaAntesDeCriar()
{
    QFETCH(bool, sim);
    FakeServices &services = m_teste->services;
    services.prompter->answers = { sim ? MessageAnswer::Yes : MessageAnswer::No };
    bool parou = false;
    // On "No" start-up ends by throwing ProcessTerminated, which becomes parou.
    try {
        m_teste->iniciar();
    } catch (const ProcessTerminated &) {
        parou = true;
    }
    QCOMPARE(parou, !sim);
    QCOMPARE(services.prompter->shown.size(), 1);
    QCOMPARE(services.prompter->shown.first().type, MessageType::Confirmation);
    QCOMPARE(services.prompter->shown.first().buttons, MessageButtons::YesNo);
    QCOMPARE(services.prompter->shown.first().text, pergunta(m_teste->caminhoBanco()));
    QCOMPARE(QFile::exists(m_teste->caminhoBanco()), sim);
    // Neither answer may leave the temporary creation file behind.
    QVERIFY(!QFile::exists(CriacaoBanco::CaminhoTemporario(m_teste->caminhoBanco())));
    QCOMPARE(services.progress->texts, sim ? QStringList { "Criando o banco de dados..." } : QStringList());
    if (sim) {
        // After "Yes" the progress window must be closed and must have reached its last step.
        QVERIFY(!services.progress->active);
        QCOMPARE(services.progress->done, services.progress->steps);
        QCOMPARE(contar("SIS_USUARIOS"), 1);
    }
}

void TestCriacaoBanco::criacaoInterrompidaNaoDeixaBancoPelaMetade()
{
    const QString banco = m_teste->caminhoBanco();
    QProcess outro;
    ProcessoFilho::Iniciar(outro, QStringLiteral("criar"), { m_teste->programa.path() });
    QVERIFY(outro.waitForFinished(-1));
    // CrashExit confirms the child was killed rather than returning normally.
    QCOMPARE(outro.exitStatus(), QProcess::CrashExit);
    // The half-built database exists only at the temporary path, and the real path is still
    // absent.
    QVERIFY(!QFile::exists(banco));
    QVERIFY(QFile::exists(CriacaoBanco::CaminhoTemporario(banco)));

    // A fresh start sees no database, asks again and builds it, and the leftover temporary file
    // must then be gone.
    m_teste->iniciar();
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QCOMPARE(m_teste->services.prompter->shown.first().text, pergunta(banco));
    QVERIFY(!QFile::exists(CriacaoBanco::CaminhoTemporario(banco)));
    // Each listed table holds exactly its one seed row after the rebuild.
    for (const char *tabela : { "SIS_GRUPOS", "SIS_USUARIOS", "SIS_EMPRESA", "SIS_VERSAO", "SIS_BACKUP" })
        QCOMPARE(contar(QLatin1String(tabela)), 1);
}

void TestCriacaoBanco::pastaComAcentos_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::newRow("sistema.ini em Windows-1252") << false;
    QTest::newRow("sistema.ini em UTF-8") << true;
}

void TestCriacaoBanco::pastaComAcentos()
{
    QFETCH(bool, utf8);
    // Folder name with non-ASCII letters, so the path survives decoding only if the ini encoding
    // is read correctly.
    const QString banco = m_teste->programa.file(QStringLiteral("dados/Açaí/relvanta.fdb"));
    QVERIFY(QDir().mkpath(QFileInfo(banco).path()));
    // CRLF-separated ini pointing Dir at the accented path, with AjustarDataHora turned off.
    const QString ini = QStringLiteral("[Dados]\r\nDir=%1\r\n[Sistema]\r\nAjustarDataHora=0\r\n").arg(banco);
    // The same text in either encoding must resolve to the same path.
    m_teste->programa.write("sistema.ini", utf8 ? ini.toUtf8() : Windows1252::encode(ini));
    m_teste->iniciar();
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QCOMPARE(m_teste->services.prompter->shown.first().text, pergunta(banco));
    QVERIFY(QFile::exists(banco));

    // A restart on the created database must not ask again: the count stays at the one prompt from
    // the first start.
    m_teste->encerrar();
    m_teste->iniciar();
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QCOMPARE(contar("SIS_EMPRESA"), 1);
}

int main(int argc, char **argv)
{
    // Runs the test class, or criarEMorrer when started as a child under the name "criar".
    return ProcessoFilho::Executar<TestCriacaoBanco>(argc, argv, { { QStringLiteral("criar"), criarEMorrer } });
}

#include "tst_criacaobanco.moc"
