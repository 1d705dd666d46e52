/*
 * Covers the start of a workstation whose sistema.ini is missing or unusable. It tests the three
 * folders searched in order and which file counts as found, the checks and file text behind each
 * first-start choice, and the probe of the chosen database. It also drives the
 * TfrmConfiguracaoInicial window that writes the file. Window tests build a FakeServices so that
 * messages are captured in its prompter, and every test works in TempDir folders. initTestCase
 * turns on QStandardPaths test mode before any test runs.
 */
#include "system/ConfiguracaoInicial.h"
#include "system/LocalizacaoConfiguracao.h"
#include "system/ufrmConfiguracaoInicial.h"

#include "support/data/TempDir.h"
#include "support/data/TestDatabase.h"
#include "support/framework/FakeServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

// A workstation without sistema.ini: where the program looks for one, and
// the first-start window that writes it.
class TestConfiguracaoInicial : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt then resolves standard locations to test folders, keeping the user's real configuration
    // out of these tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void localizaNaOrdem_data();
    void localizaNaOrdem();
    void conferir_data();
    void conferir();
    void textoIniComoASuiteLe();
    void testaAntesDeGravar();
    void janelaGravaAoLadoDoPrograma();
    void janelaRecusaServidorInalcancavel();
    void cancelarNaoGravaNada();
    void gravarMantemOQueHavia();
};

void TestConfiguracaoInicial::localizaNaOrdem_data()
{
    // comIni lists, by index, which of the three folders get the same sistema.ini text. encontrada
    // is the index of the folder expected to be chosen, or -1 for none.
    QTest::addColumn<QList<int>>("comIni");
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("encontrada");
    const QByteArray dados = "[Dados]\r\nDir=/srv/r.fdb\r\n";
    QTest::newRow("ao lado do programa primeiro") << QList<int> { 0, 1, 2 } << dados << QStringList() << 0;
    QTest::newRow("a do usuario") << QList<int> { 1, 2 } << dados << QStringList() << 1;
    QTest::newRow("a da maquina") << QList<int> { 2 } << dados << QStringList() << 2;
    QTest::newRow("nenhuma") << QList<int> {} << dados << QStringList() << -1;
    // A file without the database key does not count, even in the first folder.
    QTest::newRow("so a impressora") << QList<int> { 0, 1, 2 } << QByteArray("[Impressora40]\r\nNome=lp0\r\n")
                                     << QStringList() << -1;
    // A file holding only the update lock, as raw single-byte text, is still found in the user
    // folder: being locked does not disqualify it.
    QTest::newRow("em atualizacao") << QList<int> { 1 } << QByteArray("[Atualiza\xe7\xe3o]\r\nSitua\xe7\xe3o=S\r\n")
                                    << QStringList() << 1;
    // With BD=002 the file must hold Bancos/Dir002. The same file in folders 0 and 1 makes the
    // program folder win.
    QTest::newRow("outro banco pelo argumento")
        << QList<int> { 0, 1 } << QByteArray("[Bancos]\r\nDir002=/srv/b.fdb\r\n")
        << QStringList { QStringLiteral("BD=002") } << 0;
    // Dados/Dir alone does not satisfy BD=002, so nothing is found.
    QTest::newRow("sem o banco do argumento")
        << QList<int> { 0 } << dados << QStringList { QStringLiteral("BD=002") } << -1;
}

void TestConfiguracaoInicial::localizaNaOrdem()
{
    QFETCH(QList<int>, comIni);
    QFETCH(QByteArray, texto);
    QFETCH(QStringList, argumentos);
    QFETCH(int, encontrada);
    // Index i of pastas plays folder i in search order; only the indexes in comIni get a file.
    TempDir pastas[3];
    QStringList caminhos;
    for (int i = 0; i < 3; ++i) {
        caminhos << pastas[i].path();
        if (comIni.contains(i))
            pastas[i].write(QStringLiteral("sistema.ini"), texto);
    }
    QCOMPARE(LocalizarConfiguracao(caminhos, EscolherChaveBanco(argumentos)),
        encontrada < 0 ? QString() : caminhos[encontrada]);

    // The search order for a program folder is that folder with a trailing slash, then a per-user
    // folder ending in the maker's folder name, then the maker's folder under /etc.
    const QStringList ordem = PastasConfiguracao(QStringLiteral("/opt/relvanta/bin"));
    QCOMPARE(ordem.size(), 3);
    QCOMPARE(ordem[0], QStringLiteral("/opt/relvanta/bin/"));
    QVERIFY(ordem[1].endsWith(QStringLiteral("/Quorvant/")));
    QCOMPARE(ordem[2], QStringLiteral("/etc/Quorvant/"));
}

void TestConfiguracaoInicial::conferir_data()
{
    // problema, when set, is a piece of the message Conferir must return. localizacao is the
    // connection text expected when there is no problem.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<int>("porta");
    QTest::addColumn<QString>("problema");
    QTest::addColumn<QString>("localizacao");
    const int novo = int(EscolhaConfiguracao::Tipo::BancoNovo), servidor = int(EscolhaConfiguracao::Tipo::Servidor);
    QTest::newRow("novo sem caminho") << novo << ""
                                      << "" << 3050 << "Informe o caminho completo"
                                      << "";
    QTest::newRow("novo relativo") << novo << "dados/r.fdb"
                                   << "" << 3050 << "Informe o caminho completo"
                                   << "";
    // Surrounding spaces are trimmed from the path before it is checked and used.
    QTest::newRow("novo ok") << novo << " /srv/r.fdb "
                             << "" << 3050 << ""
                             << "/srv/r.fdb";
    QTest::newRow("servidor porta padrao") << servidor << "/dados/r.fdb"
                                           << "srv01" << 3050 << ""
                                           << "srv01:/dados/r.fdb";
    QTest::newRow("servidor outra porta") << servidor << "/dados/r.fdb"
                                          << "10.0.0.5" << 3051 << ""
                                          << "10.0.0.5/3051:/dados/r.fdb";
    QTest::newRow("servidor sem nome") << servidor << "/dados/r.fdb"
                                       << " " << 3050 << "Informe o nome"
                                       << "";
    // A colon in the server name is refused, since the port has its own field.
    QTest::newRow("porta no nome") << servidor << "/dados/r.fdb"
                                   << "srv:3050" << 3050 << "a porta tem campo"
                                   << "";
    QTest::newRow("servidor sem caminho") << servidor << ""
                                          << "srv" << 3050 << "Informe o caminho do banco"
                                          << "";
}

void TestConfiguracaoInicial::conferir()
{
    QFETCH(int, tipo);
    QFETCH(QString, arquivo);
    QFETCH(QString, servidor);
    QFETCH(int, porta);
    QFETCH(QString, problema);
    QFETCH(QString, localizacao);
    EscolhaConfiguracao e;
    e.tipo = EscolhaConfiguracao::Tipo(tipo);
    e.arquivo = arquivo;
    e.servidor = servidor;
    e.porta = porta;
    const QString dito = ConfiguracaoInicial::Conferir(e);
    // An empty Conferir result means the choice is accepted, and only then is Localizacao checked.
    if (problema.isEmpty()) {
        QCOMPARE(dito, QString());
        QCOMPARE(e.Localizacao(), localizacao);
    } else
        QVERIFY2(dito.contains(problema), qPrintable(dito));
}

void TestConfiguracaoInicial::textoIniComoASuiteLe()
{
    EscolhaConfiguracao local;
    local.arquivo = QStringLiteral("/home/joão/relvanta.fdb");
    // TextoIni returns the file's bytes as written to disk: Windows-1252 with CRLF endings, so
    // non-ASCII letters become single bytes. A local database also gets a Sistema section that
    // turns AjustarDataHora off.
    QCOMPARE(ConfiguracaoInicial::TextoIni(local),
        QByteArray("[Dados]\r\nDir=/home/jo\xe3o/relvanta.fdb\r\n\r\n[Sistema]\r\nAjustarDataHora=0\r\n"));
    EscolhaConfiguracao servidor;
    servidor.tipo = EscolhaConfiguracao::Tipo::Servidor;
    servidor.servidor = QStringLiteral("srv01");
    servidor.arquivo = QStringLiteral("/dados/relvanta.fdb");
    servidor.senha = QStringLiteral("segr\u00eado");
    // A server choice writes host:path and a Senha key, and no Sistema section.
    QCOMPARE(ConfiguracaoInicial::TextoIni(servidor),
        QByteArray("[Dados]\r\nDir=srv01:/dados/relvanta.fdb\r\nSenha=segr\xea"
                   "do\r\n"));
}

void TestConfiguracaoInicial::testaAntesDeGravar()
{
    TestDatabase banco;
    QVERIFY(banco.created());
    banco.connection().close();
    EscolhaConfiguracao existente;
    existente.tipo = EscolhaConfiguracao::Tipo::ArquivoExistente;
    existente.arquivo = banco.path();
    // Testar on an existing file succeeds when the file opens as a database; a text file with the
    // same extension gives a message.
    QCOMPARE(ConfiguracaoInicial::Testar(existente), QString());

    TempDir pasta;
    pasta.write(QStringLiteral("texto.fdb"), "não é um banco");
    existente.arquivo = pasta.file(QStringLiteral("texto.fdb"));
    QVERIFY(!ConfiguracaoInicial::Testar(existente).isEmpty());

    EscolhaConfiguracao novo;
    novo.arquivo = pasta.file(QStringLiteral("sub/pasta/relvanta.fdb"));
    // For a new database, Testar creates the missing folders on the way to it. It refuses a path
    // where a file already exists.
    QCOMPARE(ConfiguracaoInicial::Testar(novo), QString());
    QVERIFY(QFileInfo(pasta.file(QStringLiteral("sub/pasta"))).isDir());
    novo.arquivo = existente.arquivo;
    QVERIFY(ConfiguracaoInicial::Testar(novo).contains(QStringLiteral("Arquivo existente")));
}

namespace {
// Finds a child widget by object name and stops the whole run with qFatal if it is absent. A
// renamed widget therefore fails at once instead of handing a null pointer to the test.
template <typename T> T *Filho(QWidget &janela, const char *nome)
{
    T *w = janela.findChild<T *>(QLatin1String(nome));
    if (!w)
        qFatal("sem %s", nome);
    return w;
}
} // namespace

void TestConfiguracaoInicial::janelaGravaAoLadoDoPrograma()
{
    FakeServices services;
    TempDir programa, dados;
    // The window gets the program folder, which is where it writes sistema.ini on confirm.
    TfrmConfiguracaoInicial janela(programa.path());
    QVERIFY(Filho<QLabel>(janela, "lblAviso")->text().startsWith(QStringLiteral("Não foi encontrado o arquivo")));
    QVERIFY(Filho<QRadioButton>(janela, "rbBancoNovo")->isChecked());
    QVERIFY(!Filho<QLineEdit>(janela, "edtServidor")->isEnabled());
    Filho<QLineEdit>(janela, "edtArquivoNovo")->setText(dados.file(QStringLiteral("relvanta.fdb")));
    janela.show();
    QTest::mouseClick(Filho<QPushButton>(janela, "btnConfirmar"), Qt::LeftButton);
    // No message was shown, so confirm went through without a warning or an error.
    QCOMPARE(services.prompter->texts(), QStringList());
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QCOMPARE(janela.PastaGravada(), programa.path());
    // Only the start of the file is checked, against the data folder's path in the local 8-bit
    // encoding.
    const QByteArray inicio = "[Dados]\r\nDir=" + dados.path().toLocal8Bit();
    QVERIFY(programa.read(QStringLiteral("sistema.ini")).startsWith(inicio));
    // The written file is the one the normal search then finds when there is no BD argument.
    QCOMPARE(LocalizarConfiguracao(PastasConfiguracao(programa.path()), EscolherChaveBanco({})), programa.path());
}

void TestConfiguracaoInicial::janelaRecusaServidorInalcancavel()
{
    FakeServices services;
    TempDir programa;
    TfrmConfiguracaoInicial janela(programa.path());
    Filho<QRadioButton>(janela, "rbServidor")->setChecked(true);
    QVERIFY(Filho<QLineEdit>(janela, "edtServidor")->isEnabled());
    QVERIFY(!Filho<QLineEdit>(janela, "edtArquivoNovo")->isEnabled());
    Filho<QLineEdit>(janela, "edtServidor")->setText(QStringLiteral("127.0.0.1"));
    Filho<QSpinBox>(janela, "spnPorta")->setValue(1); // nothing listens there
    Filho<QLineEdit>(janela, "edtCaminhoServidor")->setText(QStringLiteral("/dados/relvanta.fdb"));
    janela.show();
    QTest::mouseClick(Filho<QPushButton>(janela, "btnConfirmar"), Qt::LeftButton);
    // The unreachable server gives exactly one error message; the window stays open and nothing is
    // written.
    QCOMPARE(services.prompter->shown.size(), 1);
    QCOMPARE(services.prompter->shown.first().type, MessageType::Error);
    QVERIFY(janela.isVisible());
    QVERIFY(janela.PastaGravada().isEmpty());
    QVERIFY(!QFileInfo::exists(programa.file(QStringLiteral("sistema.ini"))));
}

void TestConfiguracaoInicial::cancelarNaoGravaNada()
{
    FakeServices services;
    TempDir programa;
    // The zero timer runs on the next pass of an event loop, here the one of the modal window
    // PastaConfiguracaoEstacao opens, and presses that window's btnCancelar. With no modal window
    // it does nothing.
    QTimer::singleShot(0, [] {
        if (QWidget *janela = QApplication::activeModalWidget())
            Filho<QPushButton>(*janela, "btnCancelar")->click();
    });
    // Cancelling still yields the program folder, but no file is created there.
    QCOMPARE(PastaConfiguracaoEstacao(programa.path(), {}), programa.path());
    QVERIFY(!QFileInfo::exists(programa.file(QStringLiteral("sistema.ini"))));
}

void TestConfiguracaoInicial::gravarMantemOQueHavia()
{
    TempDir pasta;
    pasta.write(QStringLiteral("sistema.ini"), "[Impressora40]\r\nNome=lp0\r\n");
    EscolhaConfiguracao e;
    e.arquivo = QStringLiteral("/srv/r.fdb");
    // Gravar puts the new text first, then a blank line, then the earlier content unchanged, so an
    // existing printer section survives.
    QCOMPARE(ConfiguracaoInicial::Gravar(pasta.path(), e), QString());
    QCOMPARE(pasta.read(QStringLiteral("sistema.ini")),
        ConfiguracaoInicial::TextoIni(e) + "\r\n[Impressora40]\r\nNome=lp0\r\n");
    QCOMPARE(LocalizarConfiguracao({ pasta.path() }, EscolherChaveBanco({})), pasta.path());
}

QTEST_MAIN(TestConfiguracaoInicial)
#include "tst_configuracaoinicial.moc"
