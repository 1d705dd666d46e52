/*
 * Exercises EscolhaPorPrefixo over a test database created and filled in init. A prefix is typed
 * through Digitacao, and the offered texts are read back with Oferecidos. A choice is made from
 * the completer's popup, by index with EscolherOferecido, or from outside with Escolher. Every
 * test builds the chooser on the same combo box: Chave reads the key of the chosen row, Valor its
 * other columns, and counting the escolhido signal tells a user's choice from one shown by the
 * program.
 */
#include "data/Connection.h"
#include "framework/EscolhaPorPrefixo.h"

#include "support/data/TestDatabase.h"
#include "support/framework/Digitacao.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// Choosing one row of a large registry by the start of a column, on a real
// database: what is offered as the clerk types (without case and accents
// where asked, no character a wildcard, at most Limite rows, in order), the
// row chosen with its other columns, and the choice dropped by typing again.
class TestEscolhaPorPrefixo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void oferecidos_data();
    void oferecidos();
    void escolherPelaLista();
    void digitarDeNovoDesfazAEscolha();

private:
    // The first column is the key returned by Chave and the second the text offered; the rows
    // below expect the by-name query to match without case or accents and the by-code one exactly.
    EscolhaPorPrefixo::Consulta consulta(bool porNome) const
    {
        return porNome ? EscolhaPorPrefixo::Consulta { QStringLiteral("PES"),
            { QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("CODIGO") }, true, 60 }
                       : EscolhaPorPrefixo::Consulta { QStringLiteral("PES"),
                             { QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME") }, false, 10 };
    }

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QComboBox> m_campo;
};

void TestEscolhaPorPrefixo::init()
{
    // NOME gets an index under the WIN_PTBR collation and CODIGO a plain one, the two columns the
    // queries search by.
    m_db = std::make_unique<TestDatabase>(
        QStringLiteral("CREATE TABLE PES (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), CODIGO VARCHAR(10));\n"
                       "CREATE INDEX IX_PES_NOME_PTBR ON PES COMPUTED BY (NOME COLLATE WIN_PTBR);\n"
                       "CREATE INDEX IX_PES_CODIGO ON PES (CODIGO);\n"));
    QVERIFY(m_db->created());
    const QStringList nomes { "José Araújo", "JOANA PRADO", "joão silva", "Jonas Lima", "50% Descontos Ltda",
        "500 Milhas", "Maria_Clara", "Mariana" };
    for (int i = 0; i < nomes.size(); ++i)
        QVERIFY(m_db->connection().execute(QStringLiteral("INSERT INTO PES (ID, NOME, CODIGO) VALUES (?, ?, ?)"),
            { i + 1, nomes[i], QStringLiteral("A%1").arg(i + 1) }));
    // Twenty-five more rows, IDs 101 to 125 and codes "101" to "125"; the two-digit padding makes
    // their alphabetical order the numeric one, so the first rows offered are Cliente 01, 02 and
    // so on.
    for (int i = 1; i <= 25; ++i)
        QVERIFY(m_db->connection().execute(QStringLiteral("INSERT INTO PES (ID, NOME, CODIGO) VALUES (?, ?, ?)"),
            { 100 + i, QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0')), QString::number(100 + i) }));
    m_campo = std::make_unique<QComboBox>();
    m_campo->show();
}

void TestEscolhaPorPrefixo::cleanup()
{
    // The combo box goes before the database its lists came from.
    m_campo.reset();
    m_db.reset();
}

void TestEscolhaPorPrefixo::oferecidos_data()
{
    QTest::addColumn<bool>("porNome");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("oferecidos");
    // Ignoring case and accents, joana sorts before joao, joao before jonas, and jonas before
    // jose, which is the order expected here.
    QTest::newRow("sem caixa nem acento, em ordem")
        << true << "jo" << QStringList { "JOANA PRADO", "joão silva", "Jonas Lima", "José Araújo" };
    QTest::newRow("acento digitado") << true << "JOSÉ A" << QStringList { "José Araújo" };
    QTest::newRow("% não é curinga") << true << "50%" << QStringList { "50% Descontos Ltda" };
    QTest::newRow("_ não é curinga") << true << "Maria_" << QStringList { "Maria_Clara" };
    QTest::newRow("nenhum") << true << "Zé" << QStringList {};
    QTest::newRow("espaços só") << true << "  " << QStringList {};
    QStringList vinte;
    for (int i = 1; i <= EscolhaPorPrefixo::Limite; ++i)
        vinte << QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0'));
    QTest::newRow("no máximo o limite") << true << "cliente" << vinte;
    // Only A1 starts with A1; the codes 101 to 125 start with a digit.
    QTest::newRow("código") << false << "A1" << QStringList { "A1" };
    QTest::newRow("código com caixa") << false << "a1" << QStringList {};
}

void TestEscolhaPorPrefixo::oferecidos()
{
    QFETCH(bool, porNome);
    QFETCH(QString, digitado);
    QFETCH(QStringList, oferecidos);
    EscolhaPorPrefixo escolha(m_campo.get(), m_db->connection(), consulta(porNome));
    QVERIFY(escolha.Oferecidos().isEmpty());
    Digitacao::Digitar(m_campo->lineEdit(), digitado);
    QCOMPARE(escolha.Oferecidos(), oferecidos);
    // Typing only offers rows; the key stays 0 until one is chosen.
    QCOMPARE(escolha.Chave(), 0);
    // The rows with % and _ must not produce database errors either.
    QVERIFY(m_db->takeErrors().isEmpty());
}

void TestEscolhaPorPrefixo::escolherPelaLista()
{
    EscolhaPorPrefixo escolha(m_campo.get(), m_db->connection(), consulta(true));
    QSignalSpy escolhido(&escolha, &EscolhaPorPrefixo::escolhido);
    Digitacao::Digitar(m_campo->lineEdit(), QStringLiteral("jo"));
    QAbstractItemView *lista = m_campo->completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    // Row 1 of the ordered list for jo is joão silva, ID 3, code A3.
    lista->setCurrentIndex(lista->model()->index(1, 0));
    QTest::keyClick(lista, Qt::Key_Return);
    QCOMPARE(escolhido.count(), 1);
    QCOMPARE(escolha.Chave(), 3);
    QCOMPARE(m_campo->currentText(), QStringLiteral("joão silva"));
    QCOMPARE(escolha.Valor(QStringLiteral("CODIGO")).toString(), QStringLiteral("A3"));

    // Shown as chosen elsewhere: no signal.
    escolha.Escolher({ { "ID", 4 }, { "NOME", "Jonas Lima" }, { "CODIGO", "A4" } });
    QCOMPARE(escolhido.count(), 1);
    QCOMPARE(escolha.Chave(), 4);
    QCOMPARE(m_campo->currentText(), QStringLiteral("Jonas Lima"));
}

void TestEscolhaPorPrefixo::digitarDeNovoDesfazAEscolha()
{
    EscolhaPorPrefixo escolha(m_campo.get(), m_db->connection(), consulta(false));
    QSignalSpy escolhido(&escolha, &EscolhaPorPrefixo::escolhido);
    escolha.Procurar(QStringLiteral("10"));
    QCOMPARE(escolha.Oferecidos().size(), 9); // 101 to 109
    // Index 1 of the nine offered codes is 102, the row of Cliente 02.
    QVERIFY(escolha.EscolherOferecido(1));
    QCOMPARE(escolha.Chave(), 102);
    QCOMPARE(escolha.Valor(QStringLiteral("NOME")).toString(), QStringLiteral("Cliente 02"));
    QCOMPARE(escolhido.count(), 1);
    m_campo->lineEdit()->setFocus();
    m_campo->lineEdit()->end(false);
    // Deleting the last character turns 102 into 10: the choice is dropped, the key becomes 0, and
    // escolhido fires a second time for the change.
    QTest::keyClick(m_campo->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(escolha.Chave(), 0);
    QCOMPARE(escolhido.count(), 2);
    QCOMPARE(m_campo->currentText(), QStringLiteral("10"));
    // At most Limite rows are offered, so index Limite never exists and nothing is chosen.
    QVERIFY(!escolha.EscolherOferecido(EscolhaPorPrefixo::Limite));
}

QTEST_MAIN(TestEscolhaPorPrefixo)
#include "tst_escolhaporprefixo.moc"
