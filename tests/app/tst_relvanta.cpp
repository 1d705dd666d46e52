/*
 * Tests the main window's login sequence and menus on an empty test system. Each test queues with
 * ModalScript the modal windows it expects in order: the release notes, the login and sometimes
 * the password change. It then shows the main window through mostrar and checks what the prompter
 * recorded, whether a quit was requested, the labels and the database. inserirUsuario adds
 * accounts with hashed passwords, while fecharNotas and entrar build the steps for the notes and
 * login windows. The launcher double from the test services records the programs started and can
 * be told to fail or report programs missing.
 */
#include "app/ufrmRelvanta.h"
#include "app/ufrmSplash.h"
#include "framework/UserSetting.h"
#include "system/SenhaUsuario.h"

#include "support/framework/ModalScript.h"
#include "support/system/SistemaTeste.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The main window and the login: release notes, the login window with its
// failures and refusals, the required password change, the module right,
// logoff, the release-notes switch and the backup offer.
class TestRelvanta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loginCompletoMostraEmpresaEUsuario();
    void tresFalhasEncerram_data();
    void tresFalhasEncerram();
    void duasFalhasEDepoisAceita();
    void contaRecusada_data();
    void contaRecusada();
    void trocaDeSenhaObrigatoria();
    void trocaDeSenhaCancelada();
    void direitoDoModuloRecusado();
    void logoffComOutroUsuario();
    void notasOcultasPeloUsuario();
    void backupAoFechar_data();
    void backupAoFechar();
    void menusDeJanelasFuturasDesabilitados();
    void menuCobrancaSegueDireitos();
    void sobreFechaNoClique();
    void logotipoEmBitmap();

private:
    // Shows the main window and waits until the scripted windows are done.
    void mostrar(ModalScript &script);
    void inserirUsuario(int id, const QString &usuario, const QString &senha, const QString &extra = {});
    static ModalScript::Step fecharNotas();
    static ModalScript::Step entrar(const QStringList &tentativas);
    ScriptedPrompter &prompter() { return *m_teste->services.prompter; }

    // Created fresh in init. m_janela is built on the system it starts and is released before it
    // in cleanup.
    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TfrmRelvanta> m_janela;
    TdtmSistema *s = nullptr;
};

void TestRelvanta::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    s = m_teste->iniciarVazio();
    m_janela = std::make_unique<TfrmRelvanta>(*s);
}

void TestRelvanta::cleanup()
{
    m_janela.reset();
    m_teste.reset();
}

void TestRelvanta::mostrar(ModalScript &script)
{
    m_janela->show();
    // Waits up to ten seconds until every scripted step has run and no modal window is left open.
    QTRY_VERIFY_WITH_TIMEOUT(script.finished() && !QApplication::activeModalWidget(), 10000);
    // The short wait lets events queued after the last modal window be processed before the
    // checks.
    QTest::qWait(20);
}

void TestRelvanta::inserirUsuario(int id, const QString &usuario, const QString &senha, const QString &extra)
{
    // The name is the user upper-cased plus " SILVA", so "Ana" becomes "ANA SILVA". extra sets one
    // of three flags to "S": "bloqueada" sets TP_BLOQUEADA, "desativada" sets TP_DESATIVADA and
    // "trocar" sets TP_ALTERAR_LOGON. Any other value leaves all three "N". Every user goes into
    // group 1.
    QVERIFY(s->IBODatabase.execute(
        QStringLiteral("INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_NOME, TX_USUARIO, TX_SENHA, ID_GRUPO, "
                       "TP_BLOQUEADA, TP_DESATIVADA, TP_ALTERAR_LOGON) VALUES (?, ?, ?, ?, 1, ?, ?, ?)"),
        { id, QString(usuario.toUpper() + QStringLiteral(" SILVA")), usuario, SenhaUsuario::GerarHash(senha),
            QString(extra == QLatin1String("bloqueada") ? "S" : "N"),
            QString(extra == QLatin1String("desativada") ? "S" : "N"),
            QString(extra == QLatin1String("trocar") ? "S" : "N") }));
    s->tblUsuarios->close();
}

ModalScript::Step TestRelvanta::fecharNotas()
{
    return [](QWidget *w) {
        // The step fails unless the window shown is the notes window, and then closes it with its
        // button.
        QCOMPARE(w->objectName(), QStringLiteral("frmNotas"));
        ModalScript::click(w, "btnFechar");
    };
}

// Each attempt is "user/password"; OK is clicked after each.
ModalScript::Step TestRelvanta::entrar(const QStringList &tentativas)
{
    return [tentativas](QWidget *w) {
        QCOMPARE(w->objectName(), QStringLiteral("frmLogin"));
        for (const QString &t : tentativas) {
            // The part before the first '/' is the user and the rest is the password:
            // "master/torvil" gives "master" and "torvil". All attempts are typed into the same
            // login window one after another.
            ModalScript::type(w, "edtUsuario", t.section(QLatin1Char('/'), 0, 0));
            ModalScript::type(w, "edtSenha", t.section(QLatin1Char('/'), 1));
            ModalScript::click(w, "btnOK");
        }
    };
}

void TestRelvanta::loginCompletoMostraEmpresaEUsuario()
{
    ModalScript script;
    script.then(fecharNotas()).then(entrar({ "master/torvil" }));
    mostrar(script);
    // The notes come first, then the login, and nothing else opens.
    QCOMPARE(script.seen, QStringList({ "frmNotas", "frmLogin" }));
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Relvanta - NOME DA EMPRESA"));
    QCOMPARE(m_janela->lblUsuario->text(), QStringLiteral("Usuário: MASTER"));
    QCOMPARE(m_janela->lblDados->text(), QStringLiteral("Dados: %1").arg(m_teste->caminhoBanco()));
    QCOMPARE(s->IdUsuarioAtual, 1);
    // A good login shows no message at all.
    QVERIFY(prompter().shown.isEmpty());
    QVERIFY(!m_teste->services.quitRequested());
    // The user name is stored in the settings as it was typed, in lower case here.
    QCOMPARE(UserSetting("Software\\Quorvant", "Usuario").readString(), QStringLiteral("master"));
}

void TestRelvanta::tresFalhasEncerram_data()
{
    QTest::addColumn<QStringList>("tentativas");
    QTest::addColumn<QStringList>("mensagens");
    // "MASTER/outra" is answered with a wrong password, not an unknown user, so the stored user
    // was found.
    QTest::newRow("mistura") << QStringList { "ninguem/x", "master/errada", "MASTER/outra" }
                             << QStringList { "USUÁRIO INEXISTENTE", "SENHA INCORRETA", "SENHA INCORRETA" };
    QTest::newRow("usuario") << QStringList { "a/x", "b/x", "c/x" }
                             << QStringList { "USUÁRIO INEXISTENTE", "USUÁRIO INEXISTENTE", "USUÁRIO INEXISTENTE" };
}

void TestRelvanta::tresFalhasEncerram()
{
    QFETCH(QStringList, tentativas);
    QFETCH(QStringList, mensagens);
    ModalScript script;
    script.then(fecharNotas()).then(entrar(tentativas));
    mostrar(script);
    QStringList vistas;
    for (const ShownMessage &m : prompter().shown)
        vistas.append(m.text);
    QCOMPARE(vistas, mensagens);
    // After the third failure the program asks to quit, and no user is shown.
    QVERIFY(m_teste->services.quitRequested());
    QCOMPARE(m_janela->lblUsuario->text(), QString());
    // The last user name typed is stored even though the login failed.
    QCOMPARE(UserSetting("Software\\Quorvant", "Usuario").readString(), tentativas.last().section('/', 0, 0));
}

void TestRelvanta::duasFalhasEDepoisAceita()
{
    inserirUsuario(2, "Ana", "minúscula");
    ModalScript script;
    // "ana" for the stored "Ana" is reported as an unknown user. "Ana/MINÚSCULA" is then accepted,
    // though the password was stored as "minúscula", and only two messages are shown before it.
    script.then(fecharNotas()).then(entrar({ "ana/minúscula", "Ana/errada", "Ana/MINÚSCULA" }));
    mostrar(script);
    QCOMPARE(prompter().shown.size(), 2);
    QCOMPARE(prompter().shown.first().text, QStringLiteral("USUÁRIO INEXISTENTE"));
    QVERIFY(!m_teste->services.quitRequested());
    QCOMPARE(m_janela->lblUsuario->text(), QStringLiteral("Usuário: ANA SILVA"));
}

void TestRelvanta::contaRecusada_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("bloqueada") << "bloqueada"
                               << "Conta de usuário bloqueada";
    QTest::newRow("desativada") << "desativada"
                                << "Conta de usuário desativada";
}

void TestRelvanta::contaRecusada()
{
    QFETCH(QString, situacao);
    QFETCH(QString, mensagem);
    inserirUsuario(2, "JOSE", "x", situacao);
    ModalScript script;
    script.then(fecharNotas()).then(entrar({ "jose/x" }));
    mostrar(script);
    QCOMPARE(prompter().shown.size(), 1);
    QCOMPARE(prompter().shown.first().text, mensagem);
    // Refused accounts are shown as warnings, and the program asks to quit.
    QCOMPARE(prompter().shown.first().type, MessageType::Warning);
    QVERIFY(m_teste->services.quitRequested());
}

void TestRelvanta::trocaDeSenhaObrigatoria()
{
    inserirUsuario(2, "JOSE", "Antiga", "trocar");
    ModalScript script;
    // Three tries in the change window. Repeating the old password gets the first message, and
    // "nova" against "Nova" gets the second. "antiga" is accepted.
    script.then(fecharNotas()).then(entrar({ "jose/Antiga" })).then([](QWidget *w) {
        QCOMPARE(w->objectName(), QStringLiteral("frmSenha"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Mudança de Senha"));
        ModalScript::type(w, "edtSenha", "Antiga");
        ModalScript::type(w, "edtConfirmacao", "Antiga");
        ModalScript::click(w, "btnOK");
        ModalScript::type(w, "edtSenha", "nova");
        ModalScript::type(w, "edtConfirmacao", "Nova");
        ModalScript::click(w, "btnOK");
        ModalScript::type(w, "edtSenha", "antiga"); // differs only in case: accepted
        ModalScript::type(w, "edtConfirmacao", "antiga");
        ModalScript::click(w, "btnOK");
    });
    mostrar(script);
    QCOMPARE(prompter().shown.size(), 2);
    QCOMPARE(prompter().shown[0].text, QStringLiteral("A SENHA DIGITADA NÃO PODE SER IGUAL A SENHA ANTERIOR."));
    QCOMPARE(prompter().shown[1].text, QStringLiteral("AS SENHAS DIGITADAS NÃO COINCIDEM."));
    QVERIFY(!m_teste->services.quitRequested());
    const QVector<QVariant> linha
        = s->IBODatabase.selectRow("SELECT TX_SENHA, TP_ALTERAR_LOGON FROM SIS_USUARIOS WHERE ID_USUARIO = 2");
    // The new password is stored as a hash that matches "ANTIGA", and the flag that forced the
    // change is cleared to "N".
    QVERIFY(SenhaUsuario::EhHash(linha[0].toString()));
    QVERIFY(SenhaUsuario::Conferir("ANTIGA", linha[0].toString()));
    QCOMPARE(linha[1].toString(), QStringLiteral("N"));
    QCOMPARE(m_janela->lblUsuario->text(), QStringLiteral("Usuário: JOSE SILVA"));
}

void TestRelvanta::trocaDeSenhaCancelada()
{
    inserirUsuario(2, "JOSE", "x", "trocar");
    ModalScript script;
    script.then(fecharNotas()).then(entrar({ "jose/x" })).then([](QWidget *w) {
        // Cancelling the forced change ends the program with no user shown.
        ModalScript::click(w, "btnCancelar");
    });
    mostrar(script);
    QVERIFY(m_teste->services.quitRequested());
    QCOMPARE(m_janela->lblUsuario->text(), QString());
}

void TestRelvanta::direitoDoModuloRecusado()
{
    // The access code 'RLV' is set to 'N' for group 1, which turns the login into an error and a
    // quit.
    QVERIFY(s->IBODatabase.execute("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (10, 'RLV')"));
    QVERIFY(
        s->IBODatabase.execute("INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO) VALUES (1, 10, 'N')"));
    ModalScript script;
    script.then(fecharNotas()).then(entrar({ "master/torvil" }));
    mostrar(script);
    QCOMPARE(prompter().shown.size(), 1);
    QCOMPARE(prompter().shown.first().text, QStringLiteral("Este usuário não tem acesso a este módulo"));
    QCOMPARE(prompter().shown.first().type, MessageType::Error);
    QVERIFY(m_teste->services.quitRequested());
}

void TestRelvanta::logoffComOutroUsuario()
{
    inserirUsuario(2, "JOSE", "x");
    ModalScript script;
    script.then(fecharNotas()).then(entrar({ "master/torvil" }));
    mostrar(script);
    const QString titulo = m_janela->windowTitle();
    const QString dados = m_janela->lblDados->text();
    ModalScript logoff;
    logoff.then(fecharNotas()).then(entrar({ "jose/x" }));
    // Logoff runs the notes and login windows again. The title and data label stay as they were,
    // and only the user changes.
    m_janela->acao("mnuLogoff")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(logoff.finished() && !QApplication::activeModalWidget(), 10000);
    // QTRY_COMPARE polls, since the label may be updated after the modal windows close.
    QTRY_COMPARE(m_janela->lblUsuario->text(), QStringLiteral("Usuário: JOSE SILVA"));
    QCOMPARE(m_janela->windowTitle(), titulo);
    QCOMPARE(m_janela->lblDados->text(), dados);
    QCOMPARE(s->IdUsuarioAtual, 2);
}

void TestRelvanta::notasOcultasPeloUsuario()
{
    ModalScript script;
    script
        .then([](QWidget *w) {
            const QString texto = w->findChild<QPlainTextEdit *>("memNotas")->toPlainText();
            QVERIFY(texto.startsWith(QStringLiteral("Quorvant Relvanta.exe\n\nVersão ")));
            w->findChild<QCheckBox *>("chkOcultarNotas")->setChecked(true);
            ModalScript::click(w, "btnFechar");
        })
        .then(entrar({ "master/torvil" }));
    mostrar(script);
    // Ticking the box and closing the notes stores the choice to hide them.
    QVERIFY(s->LerOcultarNotas());

    // The next login shows no notes; the menu still does, and closing it
    // there without the tick shows them again at the following login.
    ModalScript logoff;
    logoff.then(entrar({ "master/torvil" }));
    m_janela->acao("mnuLogoff")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(logoff.finished() && !QApplication::activeModalWidget(), 10000);
    QCOMPARE(logoff.seen, QStringList { "frmLogin" });
    ModalScript menu;
    menu.then(fecharNotas());
    // The notes window opens modally, so the menu action is triggered from a zero-delay timer. The
    // call then runs inside the wait below, where the script can close the window.
    QTimer::singleShot(0, m_janela->acao("mnuNotas"), &QAction::trigger);
    QTRY_VERIFY_WITH_TIMEOUT(menu.finished() && !QApplication::activeModalWidget(), 10000);
    // Closing the notes from the menu without the tick clears the stored choice.
    QVERIFY(!s->LerOcultarNotas());
}

void TestRelvanta::backupAoFechar_data()
{
    QTest::addColumn<QString>("aviso");
    // aviso is the user's backup-warning setting, resposta answers the question and iniciados
    // lists the command lines expected to start. instalado says whether starting succeeds, and
    // ausentes lists programs the launcher reports missing.
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("iniciados");
    QTest::addColumn<bool>("instalado");
    QTest::addColumn<QStringList>("ausentes");
    const QStringList nenhum;
    QTest::newRow("sem aviso") << "N" << int(MessageAnswer::Yes) << QStringList() << true << nenhum;
    QTest::newRow("aviso e sim") << "S" << int(MessageAnswer::Yes) << QStringList { "backup manual" } << true << nenhum;
    QTest::newRow("aviso e nao") << "S" << int(MessageAnswer::No) << QStringList() << true << nenhum;
    QTest::newRow("programa ausente") << "S" << int(MessageAnswer::Yes) << QStringList { "backup manual" } << false
                                      << nenhum;
    // With "backup" missing, the program's own backup command starts instead, pointed at
    // sistema.ini in the system folder.
    QTest::newRow("sem o da suite usa o proprio")
        << "S" << int(MessageAnswer::Yes) << QStringList { "relvanta-backup manual --ini <pasta>sistema.ini" } << true
        << QStringList { "backup" };
    QTest::newRow("nenhum dos dois") << "S" << int(MessageAnswer::Yes) << QStringList { "backup manual" } << false
                                     << QStringList { "backup", "relvanta-backup" };
}

void TestRelvanta::backupAoFechar()
{
    QFETCH(QString, aviso);
    QFETCH(int, resposta);
    QFETCH(QStringList, iniciados);
    QFETCH(bool, instalado);
    QFETCH(QStringList, ausentes);
    // The placeholder is replaced with the system folder, so the expected line matches the real
    // path.
    iniciados.replaceInStrings(QStringLiteral("<pasta>"), s->DiretorioSistema);
    m_teste->services.launcher->missing = ausentes;
    s->AvisoBackupUsuario = aviso;
    prompter().answers = { MessageAnswer(resposta) };
    m_teste->services.launcher->succeed = instalado;
    m_janela->close();
    // No warning means no message. A warning asks the question, and a failed start adds the
    // not-found message to it.
    QCOMPARE(prompter().shown.size(), aviso == QLatin1String("S") ? (instalado ? 1 : 2) : 0);
    if (!prompter().shown.isEmpty())
        QCOMPARE(prompter().shown.first().text, QStringLiteral("Deseja realizar o BACKUP agora?"));
    if (!instalado)
        QCOMPARE(prompter().shown.last().text, QStringLiteral("Programa de backup não encontrado: backup"));
    QCOMPARE(m_teste->services.launcher->started, iniciados);
}

void TestRelvanta::menusDeJanelasFuturasDesabilitados()
{
    // These menu items stay disabled until their windows are defined.
    for (const char *nome : { "mnuClientes", "mnuCobranca", "mnuRelacaoClientes", "mnuRelacaoPotenciais",
             "mnuImportarPotenciais", "mnuImpressaoCobranca", "mnuBaixaRecebimentos" })
        QVERIFY2(!m_janela->acao(QLatin1String(nome))->isEnabled(), nome);
    for (const char *nome : { "mnuLogoff", "mnuSair", "mnuNotas", "mnuSobre", "mnuSuporteRemoto" })
        QVERIFY2(m_janela->acao(QLatin1String(nome))->isEnabled(), nome);
    QCOMPARE(m_janela->acao("mnuOrigens")->text(), QStringLiteral("Origens "));
    m_janela->acao("mnuSuporteRemoto")->trigger();
    QCOMPARE(m_teste->services.launcher->started, QStringList { "remoto" });
    QVERIFY(prompter().shown.isEmpty());
    // When starting fails, the remote support item reports the program it could not find.
    m_teste->services.launcher->succeed = false;
    m_janela->acao("mnuSuporteRemoto")->trigger();
    QCOMPARE(prompter().shown.last().text, QStringLiteral("Programa de suporte remoto não encontrado: remoto"));

    bool aberta = false;
    // The opener records whether the wait cursor is set while the window opens, and the check
    // after it shows the cursor is restored.
    m_janela->DefinirJanela("mnuClientes", [&](QWidget *) { aberta = QApplication::overrideCursor(); });
    m_janela->acao("mnuClientes")->trigger();
    QVERIFY(aberta);
    QVERIFY(!QApplication::overrideCursor());
}

// "Cobrança" holds the print and settlement windows; each is enabled only
// for a group that holds its right, checked again at every login.
void TestRelvanta::menuCobrancaSegueDireitos()
{
    QAction *impressao = m_janela->acao("mnuImpressaoCobranca");
    QAction *baixa = m_janela->acao("mnuBaixaRecebimentos");
    QVERIFY(impressao && baixa);
    QCOMPARE(impressao->text(), QStringLiteral("Impressão de Cobrança"));
    QCOMPARE(baixa->text(), QStringLiteral("Baixa de Recebimentos"));
    QCOMPARE(impressao->associatedObjects().size() > 0, true);
    // The first object tied to the print action is its menu, titled "Co&brança", where the
    // ampersand marks the shortcut letter. The settlement action sits in the same menu.
    const auto *menu = qobject_cast<QMenu *>(impressao->associatedObjects().first());
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Co&brança"));
    QVERIFY(menu->actions().contains(baixa));

    // Group 1 is given the print right with 'S' and the settlement right with 'N', so after login
    // only printing is enabled.
    QVERIFY(s->IBODatabase.execute("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (11, 'RLV.03.01')"));
    QVERIFY(s->IBODatabase.execute("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (12, 'RLV.03.02')"));
    QVERIFY(
        s->IBODatabase.execute("INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO) VALUES (1, 11, 'S')"));
    QVERIFY(
        s->IBODatabase.execute("INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO) VALUES (1, 12, 'N')"));
    int abertas = 0;
    m_janela->DefinirJanela("mnuImpressaoCobranca", [&abertas](QWidget *) { ++abertas; });
    m_janela->DefinirJanela("mnuBaixaRecebimentos", [&abertas](QWidget *) { ++abertas; });
    ModalScript script;
    script.then(fecharNotas()).then(entrar({ "master/torvil" }));
    mostrar(script);
    QVERIFY(impressao->isEnabled());
    QVERIFY(!baixa->isEnabled());
    impressao->trigger();
    // Triggering the print item calls its defined opener once.
    QCOMPARE(abertas, 1);
}

void TestRelvanta::sobreFechaNoClique()
{
    TfrmSplash sobre;
    // The about window's closing timer is set to ten seconds, but a click hides it before that.
    QCOMPARE(sobre.tmrFechar->interval(), 10000);
    QVERIFY(sobre.lblDescricao->text() == QStringLiteral("Relacionamento com Clientes"));
    QVERIFY(sobre.lblVersao->text().startsWith(QStringLiteral("Versão ")));
    sobre.show();
    QTest::mouseClick(&sobre, Qt::LeftButton);
    QVERIFY(!sobre.isVisible());
}

void TestRelvanta::logotipoEmBitmap()
{
    // A 40 by 20 dark blue image saved as BMP; the check that it starts with "BM" confirms the
    // encoder wrote a bitmap.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(logo.save(&buffer, "BMP"));
    QVERIFY(bmp.startsWith("BM"));
    // The bitmap is stored as the company's logo. After login, the main window's background shows
    // it, so pixel (5, 5) is dark blue.
    QVERIFY(s->IBODatabase.execute("UPDATE SIS_EMPRESA SET BL_LOGOMARCA = ?", { bmp }));
    ModalScript script;
    script.then(fecharNotas()).then(entrar({ "master/torvil" }));
    mostrar(script);
    QVERIFY(!m_janela->imgFundo->pixmap().isNull());
    QCOMPARE(m_janela->imgFundo->pixmap().toImage().pixelColor(5, 5), QColor(Qt::darkBlue));
}

QTEST_MAIN(TestRelvanta)
#include "tst_relvanta.moc"
