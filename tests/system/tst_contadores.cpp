/*
 * Exercises the data module's counters and the rules its datasets apply on append and post, then
 * the rights check and the login with its password storage. init builds a new SistemaTeste for
 * each test and keeps a raw pointer s to the module it returns. cleanup destroys the SistemaTeste,
 * so s must not be used until the next init sets it again. Tests that need the other database
 * layout end the running system, alter the file over a separate connection and start the system
 * again, which refreshes s. valor reads back what the module wrote, and the fake clock gives the
 * expected stamp times.
 */
#include "system/Contadores.h"
#include "system/LoginUsuario.h"
#include "system/RegrasRegistro.h"
#include "system/SenhaUsuario.h"

#include "support/data/Consulta.h"
#include "support/system/SistemaTeste.h"

#include <QTest>

// Identifier and document counters, the record rules every table follows,
// the rights check and the password check of the login.
class TestContadores : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_teste.reset(); }
    void gerarCodigo();
    void gerarNumeracao();
    void regraDaNumeracao_data();
    void regraDaNumeracao();
    void chaveDoContadorECarimbo();
    void detalheSobMestreNovo();
    void codigoDigitadoFicaEContadorAvanca();
    void direitos_data();
    void direitos();
    void login_data();
    void login();
    void bancoDaSuiteGuardaSenhaEmTexto();
    void bancoDoProgramaGuardaSoHash();
    void senhaQueNaoPodeSerGuardadaNaoGrava_data();
    void senhaQueNaoPodeSerGuardadaNaoGrava();

private:
    // Runs a query that returns one value on the module's database, with optional positional
    // parameters.
    QVariant valor(const QString &sql, const QVector<QVariant> &p = {})
    {
        return Consulta::Valor(s->IBODatabase, sql, p);
    }
    std::unique_ptr<SistemaTeste> m_teste;
    // Points into m_teste, which owns the module; it is set again whenever the system is
    // restarted.
    TdtmSistema *s = nullptr;
};

void TestContadores::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    s = m_teste->iniciarVazio();
}

void TestContadores::gerarCodigo()
{
    // Each table name has its own counter starting at 1, and names differ by case. The lowercase
    // name starts again at 1 while the uppercase one goes on to 2.
    QCOMPARE(s->GerarCodigo("X"), 1);
    QCOMPARE(s->GerarCodigo("X"), 2);
    QCOMPARE(s->GerarCodigo("CRM_REGIOES"), 1);
    QCOMPARE(s->GerarCodigo("crm_regioes"), 1);
    QCOMPARE(s->GerarCodigo("CRM_REGIOES"), 2);
    // The row keeps the last code handed out and is stamped with the fake clock's time.
    QCOMPARE(valor("SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'X'").toInt(), 2);
    QCOMPARE(valor("SELECT DT_ATUALIZACAO FROM SIS_CODIGOS WHERE TX_TABELA = 'X'").toDateTime(),
        m_teste->services.clock->current);
}

void TestContadores::gerarNumeracao()
{
    // An unknown table is not automatic until GerarNumeracao first creates its row, which then
    // starts at 00001.
    QVERIFY(!s->NumeracaoAutomatica("DOC"));
    QCOMPARE(s->GerarNumeracao("DOC"), QStringLiteral("00001"));
    QVERIFY(s->NumeracaoAutomatica("DOC"));
    QCOMPARE(s->GerarNumeracao("DOC"), QStringLiteral("00002"));
    QVERIFY(s->IBODatabase.execute("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = '00099' WHERE TX_TABELA = 'DOC'"));
    // The stored text is incremented and padded to five digits: 00099 gives 00100, and 99999 grows
    // to six digits instead of wrapping.
    QCOMPARE(s->GerarNumeracao("DOC"), QStringLiteral("00100"));
    QVERIFY(s->IBODatabase.execute("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = '99999' WHERE TX_TABELA = 'DOC'"));
    QCOMPARE(s->GerarNumeracao("DOC"), QStringLiteral("100000"));
    // A row marked TP_AUTOMATICO = N yields an empty string, and its stored number is left
    // untouched. The final count shows that no row was added for it.
    QVERIFY(s->IBODatabase.execute("INSERT INTO SIS_NUMERACAO (TX_TABELA, TP_AUTOMATICO, CD_NUMERACAO) "
                                   "VALUES ('MANUAL', 'N', '00007')"));
    QVERIFY(!s->NumeracaoAutomatica("MANUAL"));
    QCOMPARE(s->GerarNumeracao("MANUAL"), QString());
    QCOMPARE(
        valor("SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'MANUAL'").toString(), QStringLiteral("00007"));
    QCOMPARE(valor("SELECT COUNT(*) FROM SIS_NUMERACAO").toInt(), 2);
}

void TestContadores::regraDaNumeracao_data()
{
    // Posting through tblNumeracao pads a number to five digits and stores a non-number as 00000.
    // A number already longer than five digits is kept as typed.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("numero") << "12"
                            << "00012";
    QTest::newRow("texto") << "abc"
                           << "00000";
    QTest::newRow("longo") << "1234567"
                           << "1234567";
}

void TestContadores::regraDaNumeracao()
{
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    s->IdUsuarioAtual = 7;
    QVERIFY(s->tblNumeracao->open());
    QVERIFY(s->tblNumeracao->append());
    s->tblNumeracao->setValue("TX_TABELA", QStringLiteral("T"));
    s->tblNumeracao->setValue("CD_NUMERACAO", digitado);
    QVERIFY(s->tblNumeracao->post());
    QCOMPARE(valor("SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'T'").toString(), gravado);
    // The rule also stamps the current user's id on the row.
    QCOMPARE(valor("SELECT ID_USUARIO FROM SIS_NUMERACAO WHERE TX_TABELA = 'T'").toInt(), 7);
}

void TestContadores::chaveDoContadorECarimbo()
{
    s->IdUsuarioAtual = 7;
    Dataset &grupos = *s->tblGrupos;
    QVERIFY(grupos.open());
    QVERIFY(grupos.append());
    // The key comes from the counter at append time, before any post.
    const int primeiro = grupos.value("ID_GRUPO").toInt();
    QCOMPARE(primeiro, 2); // the bootstrap group took 1
    grupos.cancel();
    QVERIFY(grupos.append());
    QCOMPARE(grupos.value("ID_GRUPO").toInt(), 3); // a cancelled row leaves a gap
    grupos.setValue("TX_DESCRICAO", QStringLiteral("VENDAS"));
    QVERIFY(grupos.post());
    // Posting stamps the current user and the fake clock's time.
    QCOMPARE(valor("SELECT ID_USUARIO FROM SIS_GRUPOS WHERE ID_GRUPO = 3").toInt(), 7);
    QCOMPARE(valor("SELECT DT_ATUALIZACAO FROM SIS_GRUPOS WHERE ID_GRUPO = 3").toDateTime(),
        m_teste->services.clock->current);

    // Users: the key is ID_USUARIO, so only the time is stamped.
    m_teste->services.clock->current = m_teste->services.clock->current.addDays(1);
    // The clock has moved one day, so the user's stamp can be told apart from the group's.
    Dataset &usuarios = *s->tblUsuarios;
    QVERIFY(usuarios.open());
    QVERIFY(usuarios.append());
    QCOMPARE(usuarios.value("ID_USUARIO").toInt(), 2);
    // The new user's group is 3, the group just posted, and after post TX_GRUPO shows that group's
    // description.
    QCOMPARE(usuarios.value("ID_GRUPO").toInt(), 3);
    QVERIFY(usuarios.post());
    QCOMPARE(valor("SELECT ID_USUARIO FROM SIS_USUARIOS WHERE ID_USUARIO = 2").toInt(), 2);
    QCOMPARE(valor("SELECT DT_ATUALIZACAO FROM SIS_USUARIOS WHERE ID_USUARIO = 2").toDateTime(),
        m_teste->services.clock->current);
    QCOMPARE(usuarios.field("TX_GRUPO").asString(), QStringLiteral("VENDAS"));
}

void TestContadores::detalheSobMestreNovo()
{
    QVERIFY(s->IBODatabase.execute("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (10, 'RLV')"));
    QVERIFY(s->tblGrupos->open());
    QVERIFY(s->tblGruposAcessos->open());
    QVERIFY(s->tblGrupos->append());
    s->tblGrupos->setValue("TX_DESCRICAO", QStringLiteral("NOVO"));
    const int grupo = s->tblGrupos->value("ID_GRUPO").toInt();
    // Appending a detail while the master is still being inserted first posts the master: its row
    // is already in the database and the master is back in Edit state.
    QVERIFY(s->tblGruposAcessos->append());
    QCOMPARE(s->tblGrupos->state(), Dataset::State::Edit);
    QCOMPARE(
        valor("SELECT TX_DESCRICAO FROM SIS_GRUPOS WHERE ID_GRUPO = ?", { grupo }).toString(), QStringLiteral("NOVO"));
    // The detail receives the master's key.
    QCOMPARE(s->tblGruposAcessos->value("ID_GRUPO").toInt(), grupo);
    s->tblGruposAcessos->setValue("ID_ACESSO", 10);
    s->tblGruposAcessos->setValue("TP_ACESSO", QStringLiteral("C"));
    QVERIFY(s->tblGruposAcessos->post());
    QCOMPARE(valor("SELECT TP_ACESSO FROM SIS_GRUPOS_ACESSOS WHERE ID_GRUPO = ?", { grupo }).toString(),
        QStringLiteral("C"));
    // The lookup fields CD_ACESSO and NR_IMAGEM are read after a refresh.
    QVERIFY(s->tblGruposAcessos->refresh());
    QCOMPARE(s->tblGruposAcessos->field("CD_ACESSO").asString(), QStringLiteral("RLV"));
    QCOMPARE(s->tblGruposAcessos->field("NR_IMAGEM").asInteger(), 3);
}

void TestContadores::codigoDigitadoFicaEContadorAvanca()
{
    Dataset clientes(&s->IBODatabase);
    clientes.setSql("SELECT * FROM FSC_CLIENTES");
    // The rule names the key, its counter table, the stamp kind, the code field and the numbering
    // table; the fourth item is left empty.
    AplicarRegras(*s, clientes,
        { QStringLiteral("ID_CLIENTE"), QStringLiteral("FSC_CLIENTES"), RegraTabela::Carimbo::UsuarioEData, {},
            QStringLiteral("CD_CLIENTE"), QStringLiteral("FSC_CLIENTES") });
    QVERIFY(clientes.open());
    QVERIFY(clientes.append());
    clientes.setValue("CD_CLIENTE", QStringLiteral("ABC"));
    // A typed code is kept, yet the numbering still advances: this post takes 00001, so the next
    // blank code becomes 00002.
    QVERIFY(clientes.post());
    QCOMPARE(clientes.value("CD_CLIENTE").toString(), QStringLiteral("ABC"));
    QVERIFY(clientes.append());
    QVERIFY(clientes.post());
    QCOMPARE(clientes.value("CD_CLIENTE").toString(), QStringLiteral("00002"));
    QVERIFY(clientes.edit());
    clientes.setValue("CD_CLIENTE", QString());
    QVERIFY(clientes.post());
    QCOMPARE(s->GerarNumeracao("FSC_CLIENTES"), QStringLiteral("00003")); // editing takes no number
}

void TestContadores::direitos_data()
{
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("permitido");
    const QString catalogo = "INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (10, 'RLV');";
    // preparo is a sequence of SQL statements separated by semicolons; the rights row ties group 1
    // to the catalog entry.
    const QString direito = "INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO) VALUES (1, 10, '%1');";
    QTest::newRow("catalogo vazio") << ""
                                    << "RLV" << true;
    // With no catalog entry, or no row for the group, access is allowed; S allows, while N and C
    // deny.
    QTest::newRow("grupo sem linha") << catalogo << "RLV" << true;
    QTest::newRow("S") << catalogo + direito.arg("S") << "RLV" << true;
    QTest::newRow("N") << catalogo + direito.arg("N") << "RLV" << false;
    QTest::newRow("C") << catalogo + direito.arg("C") << "RLV" << false;
    // The code is matched with case, so rlv finds no catalog entry and is allowed despite the N.
    QTest::newRow("minusculas e outro codigo") << catalogo + direito.arg("N") << "rlv" << true;
}

void TestContadores::direitos()
{
    QFETCH(QString, preparo);
    QFETCH(QString, codigo);
    QFETCH(bool, permitido);
    // Qt::SkipEmptyParts drops the piece after the last semicolon and makes an empty preparo run
    // nothing.
    for (const QString &sql : preparo.split(';', Qt::SkipEmptyParts))
        QVERIFY(s->IBODatabase.execute(sql));
    s->tblAcessos->close();
    s->tblGrupos->close();
    s->tblGruposAcessos->close();
    // The check is made for group 1, the group the rows above refer to.
    s->IdGrupoAtual = 1;
    QCOMPARE(s->VerificarAcesso(codigo), permitido);
}

void TestContadores::login_data()
{
    // Users 2 and 3 are stored with hashes of uppercase passwords; user 1 is already present in
    // the empty system.
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<int>("id");
    using R = LoginUsuario::Resultado;
    QTest::newRow("maiusculas") << "master"
                                << "torvil" << int(R::Aceito) << 1;
    // The user name matches whatever its case, and the password is uppercased before comparison,
    // so mixed-case input is accepted.
    QTest::newRow("minusculas") << "Joana"
                                << "Segredo" << int(R::Aceito) << 2;
    QTest::newRow("como digitado") << "MiXto"
                                   << "x" << int(R::Aceito) << 3;
    // A wrong password still leaves tblUsuarios on the matched user, whose id is checked below.
    QTest::newRow("senha errada") << "MASTER"
                                  << "TORVIL1" << int(R::SenhaIncorreta) << 1;
    QTest::newRow("inexistente") << "mixto2"
                                 << "x" << int(R::UsuarioInexistente) << 0;
}

void TestContadores::login()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(int, resultado);
    QFETCH(int, id);
    const QString insert = "INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_NOME, TX_USUARIO, TX_SENHA, ID_GRUPO) "
                           "VALUES (?, ?, ?, ?, 1)";
    QVERIFY(s->IBODatabase.execute(insert, { 2, "Joana", "joana", SenhaUsuario::GerarHash("SEGREDO") }));
    QVERIFY(s->IBODatabase.execute(insert, { 3, "Mixto", "MiXto", SenhaUsuario::GerarHash("X") }));
    s->tblUsuarios->close();
    QCOMPARE(int(LoginUsuario::Conferir(*s, usuario, senha)), resultado);
    if (resultado == int(LoginUsuario::Resultado::UsuarioInexistente))
        return;
    QCOMPARE(s->tblUsuarios->value("ID_USUARIO").toInt(), id);
    if (resultado == int(LoginUsuario::Resultado::Aceito)) {
        // After an accepted login, PreencherUsuarioAtual copies the user's id and group into the
        // module.
        LoginUsuario::PreencherUsuarioAtual(*s);
        QCOMPARE(s->IdUsuarioAtual, id);
        QCOMPARE(s->IdGrupoAtual, 1);
    }
}

namespace {

// Turns the test database into one of the suite's own: 20-character password
// columns holding clear text, as the other products write them.
void tornarBancoDaSuite(const QString &caminho)
{
    Connection c;
    ConnectionSettings cfg;
    cfg.location = caminho;
    QVERIFY(c.open(cfg));
    for (const char *coluna : { "TX_SENHA", "TX_SENHA2" }) {
        // executeDirect runs the schema changes. The columns are dropped and re-added as
        // VARCHAR(20), then filled with clear text in two different cases.
        QVERIFY(c.executeDirect(QStringLiteral("ALTER TABLE SIS_USUARIOS DROP %1").arg(coluna)));
        QVERIFY(c.executeDirect(QStringLiteral("ALTER TABLE SIS_USUARIOS ADD %1 VARCHAR(20)").arg(coluna)));
    }
    QVERIFY(c.execute("UPDATE SIS_USUARIOS SET TX_SENHA = 'Antiga', TX_SENHA2 = 'ANTIGA'"));
}

// Reads the declared character length of SIS_USUARIOS.TX_SENHA from the database's RDB$ system
// tables.
int larguraSenha(Connection &c)
{
    return c
        .selectRow("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                   "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                   "WHERE R.RDB$RELATION_NAME = 'SIS_USUARIOS' AND R.RDB$FIELD_NAME = 'TX_SENHA'")
        .value(0)
        .toInt();
}

} // namespace

void TestContadores::bancoDaSuiteGuardaSenhaEmTexto()
{
    // The system is ended before the file is altered and started again afterwards, which also
    // replaces s.
    m_teste->encerrar();
    tornarBancoDaSuite(m_teste->caminhoBanco());
    s = m_teste->iniciar();
    // Lowercase input is accepted against clear text stored in other cases.
    QCOMPARE(int(LoginUsuario::Conferir(*s, "master", "antiga")), int(LoginUsuario::Resultado::Aceito));
    QCOMPARE(int(LoginUsuario::Conferir(*s, "master", "outra")), int(LoginUsuario::Resultado::SenhaIncorreta));
    const QString sql = "SELECT TX_SENHA, TX_SENHA2 FROM SIS_USUARIOS";
    QCOMPARE(s->IBODatabase.selectRow(sql), (QVector<QVariant> { "Antiga", "ANTIGA" }));
    QCOMPARE(larguraSenha(s->IBODatabase), 20);

    // In this layout the new password is written as typed to both columns, the column keeps its
    // width and no message is shown.
    QVERIFY(LoginUsuario::GravarNovaSenha(*s, "Nova", "Nova"));
    QCOMPARE(s->IBODatabase.selectRow(sql), (QVector<QVariant> { "Nova", "Nova" }));
    QCOMPARE(larguraSenha(s->IBODatabase), 20);
    QVERIFY(m_teste->services.prompter->shown.isEmpty());
}

void TestContadores::bancoDoProgramaGuardaSoHash()
{
    const QString sql = "SELECT TX_SENHA, TX_SENHA2, TP_ALTERAR_LOGON FROM SIS_USUARIOS";
    // Here the stored password is a hash. After a change both columns hold hashes, the second
    // matches the uppercased password, and TP_ALTERAR_LOGON is set to N.
    QVERIFY(SenhaUsuario::EhHash(s->IBODatabase.selectRow(sql).value(0).toString()));
    QVERIFY(LoginUsuario::Conferir(*s, "master", "TORVIL") == LoginUsuario::Resultado::Aceito);
    QVERIFY(LoginUsuario::GravarNovaSenha(*s, "Nova", "nova"));
    const QVector<QVariant> linha = s->IBODatabase.selectRow(sql);
    QVERIFY(SenhaUsuario::EhHash(linha[0].toString()) && SenhaUsuario::EhHash(linha[1].toString()));
    QVERIFY(SenhaUsuario::Conferir("NOVA", linha[1].toString()));
    QCOMPARE(linha[2].toString(), QStringLiteral("N"));
    QCOMPARE(int(LoginUsuario::Conferir(*s, "master", "nova")), int(LoginUsuario::Resultado::Aceito));
}

void TestContadores::senhaQueNaoPodeSerGuardadaNaoGrava_data()
{
    QTest::addColumn<bool>("bancoDaSuite");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("hash falhou") << false << "Nova"
                                 << "Não foi possível gravar a nova senha. Nenhuma alteração foi feita.";
    QTest::newRow("maior que a coluna") << true << QString(21, 'X')
                                        << "A SENHA DIGITADA DEVE TER NO MÁXIMO 20 CARACTERES.";
}

void TestContadores::senhaQueNaoPodeSerGuardadaNaoGrava()
{
    QFETCH(bool, bancoDaSuite);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    if (bancoDaSuite) {
        m_teste->encerrar();
        tornarBancoDaSuite(m_teste->caminhoBanco());
        s = m_teste->iniciar();
    }
    const QString sql = "SELECT TX_SENHA, TX_SENHA2, DT_ATUALIZACAO FROM SIS_USUARIOS";
    const QVector<QVariant> antes = s->IBODatabase.selectRow(sql);
    QVERIFY(
        LoginUsuario::Conferir(*s, "master", bancoDaSuite ? "antiga" : "torvil") == LoginUsuario::Resultado::Aceito);
    // A hash function that returns an empty string makes hashing fail. In the suite layout, the
    // 21-character password is longer than the 20-character column.
    const auto hashQueFalha = [](const QString &) { return QString(); };
    QVERIFY(!LoginUsuario::GravarNovaSenha(*s, senha, senha, hashQueFalha));
    // Whatever the cause, the row is as before, its update time included. Exactly one message is
    // shown, and tblUsuarios is not left in editing.
    QCOMPARE(s->IBODatabase.selectRow(sql), antes);
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QCOMPARE(m_teste->services.prompter->shown[0].text, mensagem);
    QVERIFY(!s->tblUsuarios->isEditing());
}

QTEST_MAIN(TestContadores)
#include "tst_contadores.moc"
