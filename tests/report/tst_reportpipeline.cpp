/*
 * Checks the row sources that reports read from. TablePipeline is built from field names and rows,
 * and FixedPipeline is one editable row of named values. DatasetPipeline reads an open Dataset,
 * either all its visible rows or only its current row. Each source is queried through fieldIndex,
 * fields, rowCount and value, by index or by name. The last test hands a DatasetPipeline and a
 * FixedPipeline to ReportLayout, which runs a summary band over them and writes a ReportDocument.
 */
#include "support/report/ReportFixtures.h"

#include "data/Dataset.h"
#include "report/DatasetPipeline.h"
#include "support/data/TestDatabase.h"

#include <QTest>

// What reports read: rows held in memory, a fixed row such as "Sistema", and
// the program's datasets (all visible rows or the current one), with money
// columns arriving as Money.
class TestReportPipeline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableValues();
    void fixedRow();
    void datasetRows();
    void datasetInReport();
};

void TestReportPipeline::tableValues()
{
    TablePipeline table(QStringLiteral("Vendas"), { "VL_VENDA", "NR_QUANTIDADE", "TX_FORMA" },
        { { 0.1 + 0.2, 3, QStringLiteral("Boleto") } });
    // Field lookup ignores case, and a name that is not among the fields gives -1.
    QCOMPARE(table.fieldIndex(QStringLiteral("nr_quantidade")), 1);
    QCOMPARE(table.fieldIndex(QStringLiteral("TX_PRAZO")), -1);
    // The double 0.1 + 0.2, which is not exactly 0.3, comes back as Money equal to 3000 units, so
    // the floating-point error is gone.
    QCOMPARE(table.value(0, 0).value<Money>(), Money::fromUnits(3000));
    // The int 3 is held as a 64-bit integer.
    QCOMPARE(table.value(0, 1).typeId(), int(QMetaType::LongLong));
    QCOMPARE(table.value(0, QStringLiteral("TX_FORMA")).toString(), QStringLiteral("Boleto"));
    // Reading past the last row, or by an unknown field name, gives a null QVariant instead of
    // failing.
    QVERIFY(table.value(1, 0).isNull());
    QVERIFY(table.value(0, QStringLiteral("TX_PRAZO")).isNull());
}

void TestReportPipeline::fixedRow()
{
    FixedPipeline sistema(QStringLiteral("Sistema"),
        { { QStringLiteral("CD_VERSAO"), QStringLiteral("1.0.0.0") },
            { QStringLiteral("TX_MODULO"), QStringLiteral("RELVANTA") } });
    // A name not yet present is added as a new field at the end. Setting cd_versao in lower case
    // replaces CD_VERSAO in place and keeps its spelling, so fields() lists three names.
    sistema.setValue(QStringLiteral("TX_SISTEMA"), QStringLiteral("Quorvant Cobranças Ltda."));
    sistema.setValue(QStringLiteral("cd_versao"), QStringLiteral("1.0.0.1"));
    QCOMPARE(sistema.fields(), (QStringList { "CD_VERSAO", "TX_MODULO", "TX_SISTEMA" }));
    QCOMPARE(sistema.rowCount(), 1);
    QCOMPARE(sistema.value(0, QStringLiteral("CD_VERSAO")).toString(), QStringLiteral("1.0.0.1"));
}

void TestReportPipeline::datasetRows()
{
    TestDatabase db(QStringLiteral("CREATE TABLE CLI (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(20), "
                                   "VL DOUBLE PRECISION);\n"));
    QVERIFY(db.created());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(db.connection().execute("INSERT INTO CLI (ID, TX_NOME, VL) VALUES (?, ?, ?)",
            { i, QStringLiteral("Cliente %1").arg(i), 1234.56 * i }));
    Dataset clientes(&db.connection());
    clientes.setSql(QStringLiteral("SELECT * FROM CLI ORDER BY ID"));
    QVERIFY(clientes.open());
    DatasetPipeline all(clientes, QStringLiteral("Clientes"));
    QCOMPARE(all.fields(), (QStringList { "ID", "TX_NOME", "VL" }));
    QCOMPARE(all.rowCount(), 3);
    // The third client has VL 1234.56 * 3 = 3703.68, read as Money and compared with the parsed
    // comma-decimal text.
    QCOMPARE(all.value(2, QStringLiteral("VL")).value<Money>(), Money::parse(u"3703,68").value());
    QVERIFY(clientes.moveTo(2));
    // CurrentRow exposes only the row the dataset is on, and moveTo(2) lands on Cliente 2. Reading
    // through the pipeline leaves recNo where it was.
    DatasetPipeline current(clientes, QStringLiteral("Clientes"), DatasetPipeline::Range::CurrentRow);
    QCOMPARE(current.rowCount(), 1);
    QCOMPARE(current.value(0, QStringLiteral("TX_NOME")).toString(), QStringLiteral("Cliente 2"));
    QCOMPARE(clientes.recNo(), 2);
    clientes.setFilter([](const RecordView &r) { return r.value("ID").toInt() != 2; });
    clientes.setFiltered(true);
    // The pipeline reads the dataset live. After the filter drops ID 2, the same pipeline has two
    // rows with Cliente 3 second, and after close it has none.
    QCOMPARE(all.rowCount(), 2);
    QCOMPARE(all.value(1, QStringLiteral("TX_NOME")).toString(), QStringLiteral("Cliente 3"));
    clientes.close();
    QCOMPARE(all.rowCount(), 0);
}

void TestReportPipeline::datasetInReport()
{
    TestDatabase db(QStringLiteral("CREATE TABLE CLI (ID INTEGER NOT NULL PRIMARY KEY, VL DOUBLE PRECISION);\n"));
    QVERIFY(db.created());
    QVERIFY(db.connection().execute("INSERT INTO CLI (ID, VL) VALUES (?, ?)", { 1, 1234.56 }));
    QVERIFY(db.connection().execute("INSERT INTO CLI (ID, VL) VALUES (?, ?)", { 2, 0.1 }));
    Dataset clientes(&db.connection());
    clientes.setSql(QStringLiteral("SELECT * FROM CLI ORDER BY ID"));
    QVERIFY(clientes.open());
    const DatasetPipeline pipeline(clientes, QStringLiteral("Clientes"));
    const FixedPipeline sistema(
        QStringLiteral("Sistema"), { { QStringLiteral("TX_MODULO"), QStringLiteral("RELVANTA") } });
    ReportTemplate layout;
    layout.pipeline = QStringLiteral("Clientes");
    // The summary mixes the main Clientes pipeline with a field of the Sistema pipeline, named by
    // its pipeline prefix. Sum over 1234.56 and 0.1 gives 1234.66, formatted with dot thousands
    // and comma decimals as 1.234,66, and Count gives 2.
    layout.summary = fixtures::band(50,
        { fixtures::text(0, 0, 900, 50,
            "[Sistema.TX_MODULO] + ': ' + Format(Sum([VL]), '#,##0.00') + ' em ' + Count() + ' títulos'") });
    ReportLayout run(layout, { &pipeline, &sistema });
    ReportDocument document;
    // run returns false when it fails, and its error list becomes the failure message.
    QVERIFY2(run.run(document), qPrintable(run.errors().join(u'\n')));
    QVERIFY2(
        document.dump().contains(QStringLiteral("\"RELVANTA: 1.234,66 em 2 títulos\"")), qPrintable(document.dump()));
}

QTEST_MAIN(TestReportPipeline)
#include "tst_reportpipeline.moc"
