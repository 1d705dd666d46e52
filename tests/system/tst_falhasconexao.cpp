#include "data/Connection.h"
#include "data/FirebirdEnvironment.h"
#include "system/RespostaErroBanco.h"

#include "support/framework/ProcessoFilho.h"
#include "support/system/SistemaTeste.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

// Failures to reach the database at start-up: the message names the cause
// and the file, a wrong host name is told as such, and a file held by an
// engine of another kind is said to be in use.
class TestFalhasConexao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void causaDaFalha_data();
    void causaDaFalha();
    void semPermissaoPeloErroDoSistema();
    void servidorComNomeInexistente();
    void bancoEmUsoPorOutroPrograma();

private:
    // Starts the program, which must stop with exactly one message; returns it.
    QString mensagemAoParar();
    std::unique_ptr<SistemaTeste> m_teste;
};

namespace {

const QString Geral = RespostaParaErroBanco(0, {}).mensagem;

// A second process that opens the database with an engine of its own in
// SuperServer mode (as a server or another user's program would) and holds
// it until its input closes.
int segurarComOutroMotor(const QStringList &argumentos)
{
    const QString pasta = argumentos.value(1);
    if (!FirebirdEnvironment::writeConfiguration(pasta, { QStringLiteral("ServerMode = Super") }))
        return 2;
    QDir().mkpath(pasta + QStringLiteral("/lock"));
    qputenv("FIREBIRD", QFile::encodeName(pasta));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta + QStringLiteral("/lock")));
    Connection conexao;
    ConnectionSettings configuracao;
    configuracao.location = argumentos.value(0);
    if (!conexao.open(configuracao))
        return 3;
    std::fputs("aberto\n", stdout);
    std::fflush(stdout);
    while (std::getchar() != EOF) { }
    return 0;
}

} // namespace

void TestFalhasConexao::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->escreverIni();
}

void TestFalhasConexao::cleanup()
{
    QFile(m_teste->programa.file("dados"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_teste.reset();
}

QString TestFalhasConexao::mensagemAoParar()
{
    try {
        m_teste->iniciar();
    } catch (const ProcessTerminated &) {
        const QList<ShownMessage> &shown = m_teste->services.prompter->shown;
        return shown.size() == 1 && shown.first().type == MessageType::Error ? shown.first().text
                                                                             : QStringLiteral("(outras mensagens)");
    }
    return QStringLiteral("(não parou)");
}

void TestFalhasConexao::causaDaFalha_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("causa"); // %1 the database, %2 its folder
    QTest::newRow("pasta inexistente") << "pasta"
                                       << "Pasta não encontrada: %2";
    QTest::newRow("pasta sem permissão") << "permissao"
                                         << "Sem permissão para abrir: %1";
    QTest::newRow("arquivo corrompido") << "corrompido"
                                        << "O arquivo não é um banco de dados válido: %1";
    QTest::newRow("arquivo truncado") << "truncado"
                                      << "O arquivo não é um banco de dados válido: %1";
}

void TestFalhasConexao::causaDaFalha()
{
    QFETCH(QString, caso);
    QFETCH(QString, causa);
    const QString banco = m_teste->caminhoBanco();
    const QString pasta = m_teste->programa.file("dados");
    if (caso == QLatin1String("pasta")) {
        QVERIFY(QDir(pasta).removeRecursively());
    } else if (caso == QLatin1String("permissao")) {
        if (::geteuid() == 0)
            QSKIP("o administrador abre qualquer pasta");
        m_teste->copiarBancoVazio();
        QVERIFY(QFile(pasta).setPermissions({}));
    } else if (caso == QLatin1String("corrompido")) {
        m_teste->programa.write("dados/relvanta.fdb", QByteArray("isto não é um banco de dados ").repeated(1000));
    } else {
        m_teste->copiarBancoVazio();
        QFile arquivo(banco);
        QVERIFY(arquivo.resize(arquivo.size() / 2));
    }
    QCOMPARE(mensagemAoParar(), Geral + QStringLiteral("\r\r") + causa.replace("%1", banco).replace("%2", pasta));
    QVERIFY(m_teste->programa.read(QStringLiteral("log/log_20240131.txt")).contains(QFile::encodeName(banco)));
}

// The same cause as the closed folder above, for runs where the test cannot
// close a folder to itself (the administrator opens any).
void TestFalhasConexao::semPermissaoPeloErroDoSistema()
{
    DatabaseError erro;
    erro.codes = { CodigoErroBanco::ErroArquivo, 335544734L };
    erro.code = erro.codes.first();
    erro.systemError = EACCES;
    QCOMPARE(RespostaParaErro(erro, false, QStringLiteral("/dados/relvanta.fdb")).mensagem,
        Geral + QStringLiteral("\r\rSem permissão para abrir: /dados/relvanta.fdb"));
}

void TestFalhasConexao::servidorComNomeInexistente()
{
    m_teste->programa.write("sistema.ini", "[Dados]\r\nDir=host-que-nao-existe.invalid:/dados/relvanta.fdb\r\n");
    QCOMPARE(mensagemAoParar(),
        QStringLiteral("O endereço IP do servidor especificado no arquivo INI não foi "
                       "encontrado.\r\rPor favor, contacte o administrador da rede."));
}

void TestFalhasConexao::bancoEmUsoPorOutroPrograma()
{
    m_teste->copiarBancoVazio();
    QProcess outro;
    ProcessoFilho::Iniciar(outro, QStringLiteral("segurar"), { m_teste->caminhoBanco(), m_teste->etc.file("motor") });
    QVERIFY(outro.waitForReadyRead(-1));
    QCOMPARE(outro.readLine(), QByteArray("aberto\n"));
    const QString mensagem = mensagemAoParar();
    outro.closeWriteChannel();
    QVERIFY(outro.waitForFinished(-1));
    QCOMPARE(mensagem,
        Geral + QStringLiteral("\r\rO arquivo está em uso por outro programa ou usuário: ") + m_teste->caminhoBanco());
}

int main(int argc, char **argv)
{
    return ProcessoFilho::Executar<TestFalhasConexao>(
        argc, argv, { { QStringLiteral("segurar"), segurarComOutroMotor } });
}

#include "tst_falhasconexao.moc"
