#include "data/Dataset.h"
#include "data/Windows1252.h"

#include "support/data/TestDatabase.h"

#include <QTest>

// Text pasted from web pages and Macs carries accents typed apart from
// their letters, and sometimes characters the database's code page
// (WIN1252) has no place for. Letters with separate accents are stored as
// the accented letter; what still cannot be stored is refused with a message
// naming the character, never saved with question marks.
class TestTextoComposto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void acentoSeparadoViraLetraAcentuada_data();
    void acentoSeparadoViraLetraAcentuada();
    void caractereForaDoCodigoRecusado_data();
    void caractereForaDoCodigoRecusado();
};

namespace {

const QString Tabela = QStringLiteral("CREATE TABLE PESSOAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(4), "
                                      "OBS BLOB SUB_TYPE TEXT);\n");
const QString Agudo = QString(QChar(0x0301));

} // namespace

void TestTextoComposto::acentoSeparadoViraLetraAcentuada_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("agudo") << QStringLiteral("JOSE") + Agudo << QStringLiteral("JOSÉ");
    QTest::newRow("til e cedilha") << QStringLiteral("C") + QChar(0x0327) + QStringLiteral("A") + QChar(0x0303) + "O"
                                   << QStringLiteral("ÇÃO");
}

// In a field four letters wide, "JOSE" with a separate accent fits as "JOSÉ",
// through a dataset (an edit, an import) and through a statement alike.
void TestTextoComposto::acentoSeparadoViraLetraAcentuada()
{
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    TestDatabase banco(Tabela);
    QVERIFY(banco.created());
    Dataset pessoas(&banco.connection());
    pessoas.setSql(QStringLiteral("SELECT * FROM PESSOAS"));
    QVERIFY(pessoas.open());
    QVERIFY(pessoas.append());
    pessoas.setValue(QStringLiteral("ID"), 1);
    pessoas.setValue(QStringLiteral("NOME"), digitado);
    pessoas.setValue(QStringLiteral("OBS"), digitado);
    QVERIFY(pessoas.post());
    QVERIFY(banco.connection().execute(QStringLiteral("INSERT INTO PESSOAS (ID, NOME) VALUES (2, ?)"), { digitado }));
    QCOMPARE(banco.scalar(QStringLiteral("SELECT LIST(NOME, '|') FROM PESSOAS")).toString(), gravado + "|" + gravado);
    QCOMPARE(banco.scalar(QStringLiteral("SELECT OBS FROM PESSOAS WHERE ID = 1")).toString(), gravado);
    QVERIFY(banco.takeErrors().isEmpty());
}

void TestTextoComposto::caractereForaDoCodigoRecusado_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("caractere");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("emoji") << "NOME" << QStringLiteral("AN") + QString::fromUcs4(U"\U0001F600")
                           << QString::fromUcs4(U"\U0001F600") << "1F600";
    QTest::newRow("grego no memorando") << "OBS" << QStringLiteral("Δelta") << QStringLiteral("Δ") << "0394";
}

void TestTextoComposto::caractereForaDoCodigoRecusado()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, caractere);
    QFETCH(QString, codigo);
    TestDatabase banco(Tabela + "INSERT INTO PESSOAS (ID, NOME, OBS) VALUES (1, 'ANA', 'nada');\n");
    QVERIFY(banco.created());
    QStringList avisos;
    banco.connection().setNoticeHandler([&](const QString &t) { avisos << t; });
    Dataset pessoas(&banco.connection());
    pessoas.setSql(QStringLiteral("SELECT * FROM PESSOAS"));
    QVERIFY(pessoas.open());
    QVERIFY(pessoas.edit());
    pessoas.setValue(campo, digitado);
    QVERIFY(!pessoas.post());
    QCOMPARE(pessoas.state(), Dataset::State::Edit);
    QCOMPARE(avisos,
        QStringList { QStringLiteral("O caractere \"%1\" (U+%2) do campo %3 não pode ser gravado no banco "
                                     "de dados. Apague-o ou troque-o por outro.")
                          .arg(caractere, codigo, campo) });
    QCOMPARE(
        banco.scalar(QStringLiteral("SELECT NOME || '/' || OBS FROM PESSOAS")).toString(), QStringLiteral("ANA/nada"));
    QCOMPARE(Windows1252::unencodable(digitado), caractere);
}

QTEST_MAIN(TestTextoComposto)
#include "tst_textocomposto.moc"
