/*
 * Checks the Pix item, which draws a QR symbol of a code read from a field, with a caption and the
 * code's text under it. Each case builds a one-row Documento fixture through documento and
 * pixItem, runs the layout and inspects the result. qrDecodesFromPdf writes a PDF, renders it with
 * pdftoppm and decodes it with zbarimg through rodar. The other cases read the document dump, the
 * run's error list or the serialized template. Sizes are in tenths of a millimetre, so 250 is the
 * 25 mm minimum the layout enforces.
 */
#include "support/report/ReportFixtures.h"

#include "report/ReportOutput.h"
#include "report/ReportQrCode.h"
#include "report/ReportSerializer.h"
#include "support/data/Programas.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The Pix item: a QR Code of the "Pix Copia e Cola" code a phone reads
// back from the printed page, the code's lines under it, and its place in
// stored templates.
class TestReportPix : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void qrDecodesFromPdf_data();
    void qrDecodesFromPdf();
    void captionAndCodeUnderTheSymbol();
    void smallerThan25mmRefused_data();
    void smallerThan25mmRefused();
    void storedAndReadBack();
    void emptyTextHasNoSymbol();

private:
    // Holds the PDF and PNG files that qrDecodesFromPdf writes during the run.
    QTemporaryDir m_dir;
};

namespace {

const QString CodigoCurto = QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-"
                                           "4266554400005204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***"
                                           "63041D3D");
const QString CodigoLongo
    = QStringLiteral("00020126730014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400000211PARCELA 1/35204000053039"
                     "8654101234567.895802BR5925COMPANHIA BRASILEIRA DE C6015RIBEIRAO DAS NE62290525ABCDEFGHIJKLMNOPQRS"
                     "TUVWXY6304ABCD");

// Builds a Pix item that reads TX_PIX at the given place and size, with a small font.
ReportItem pixItem(int x, int y, int width, int height)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Pix;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.expression = QStringLiteral("[TX_PIX]");
    item.font.size = 6;
    return item;
}

// One document of one row, its Pix item at the size given.
fixtures::Fixture documento(const QString &codigo, int width, int height)
{
    // owned keeps the TablePipeline alive as long as the fixture, since the layout names its
    // pipeline only by the string Documento.
    fixtures::Fixture f;
    f.owned = { std::make_shared<TablePipeline>(
        QStringLiteral("Documento"), QStringList { "TX_PIX" }, QList<QVariantList> { { codigo } }) };
    f.layout.page = fixtures::custom(1000, 1500, 50);
    f.layout.pipeline = QStringLiteral("Documento");
    // The detail band holds a line at the top and the Pix item below it. At 1300 high it fits even
    // the 900-high item placed at y 100.
    f.layout.detail = fixtures::band(1300, { fixtures::line(0, 50, 600), pixItem(50, 100, width, height) });
    return f;
}

QString rodar(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    // Waits up to two minutes and returns only standard output. A program that fails or never
    // starts yields an empty string, which the callers' checks then reject.
    processo.waitForFinished(120000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

} // namespace

void TestReportPix::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestReportPix::qrDecodesFromPdf_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("lado");
    // Sides of 250 and 400 test the symbol at the 25 mm minimum and above it. At 250 the longer
    // code gives a denser symbol, which is harder to read.
    QTest::newRow("exemplo do manual, 25 mm") << CodigoCurto << 250;
    QTest::newRow("código longo, 25 mm") << CodigoLongo << 250;
    QTest::newRow("código longo, 40 mm") << CodigoLongo << 400;
    QTest::newRow("CPF, um centavo") << QStringLiteral(
        "00020126330014br.gov.bcb.pix01115299822472552040000530398654040.015802BR5920JOSE DA "
        "SILVA ARAUJO6009SAO PAULO62130509NN000123463043476")
                                     << 250;
    QTest::newRow("e-mail, 1.234.567,89")
        << QStringLiteral("00020126470014br.gov.bcb.pix0125financeiro@empresa.com.br52040000530398654101234567.89"
                          "5802BR5925COMPANHIA BRASILEIRA DE C6015RIBEIRAO DAS NE62100506PARC126304E414")
        << 250;
    QTest::newRow("telefone") << QStringLiteral("00020126360014br.gov.bcb.pix0114+5511987654321520400005303986540599"
                                                ".905802BR5916ACOUGUE SAO JOAO6011JOAO PESSOA62290525ABCDEFGHIJKLMNOP"
                                                "QRSTUVWXY630471D7")
                              << 250;
}

// A 300-dpi render of the PDF decodes to exactly the code.
void TestReportPix::qrDecodesFromPdf()
{
    EXIGIR_PROGRAMA("pdftoppm", "poppler-utils");
    EXIGIR_PROGRAMA("zbarimg", "zbar-tools");
    QFETCH(QString, codigo);
    QFETCH(int, lado);
    // Files are named by code length and side, which keeps the rows' outputs apart in the shared
    // directory.
    const QString nome = QStringLiteral("pix-%1-%2").arg(codigo.size()).arg(lado);
    const QString pdf = m_dir.filePath(nome + QStringLiteral(".pdf"));
    QString erro;
    // The item is 200 taller than it is wide, leaving room under the square symbol for the caption
    // and code lines.
    QVERIFY2(ReportOutput::writePdf(documento(codigo, lado, lado + 200).run(), pdf, &erro), qPrintable(erro));
    const QString imagem = m_dir.filePath(nome);
    // With -singlefile, pdftoppm writes the page to the given name plus .png, which the next check
    // looks for.
    rodar(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
            imagem });
    QVERIFY(QFile::exists(imagem + QStringLiteral(".png")));
    // --raw prints only the decoded data, and the -S options turn off every symbology but QR Code,
    // so nothing else on the page is reported.
    const QString lido = rodar(QStringLiteral("zbarimg"),
        { QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"),
            imagem + QStringLiteral(".png") });
    // A trailing line break from zbarimg, if there is one, is removed before comparing.
    QCOMPARE(lido.chopped(lido.endsWith(u'\n') ? 1 : 0), codigo);
}

// The symbol fills a square as wide as the item; "Pix Copia e Cola" and the
// code, cut where a line is full, follow under it.
void TestReportPix::captionAndCodeUnderTheSymbol()
{
    QStringList erros;
    const QString dump = documento(CodigoCurto, 300, 900).run(&erros).dump();
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u"\n")));
    // The symbol line gives its place and side in mm. x 50 and y 100 plus the page's 50 offset
    // become 10.0 and 15.0, and the 300 width becomes a 30.0 square, as wide as the item.
    QVERIFY2(dump.contains(QStringLiteral("pix 10.0 15.0 30.0 qr-m \"") + CodigoCurto + u'"'), qPrintable(dump));
    QStringList linhas;
    // Collects, in order, the quoted text of every text line in the dump.
    static const QRegularExpression texto(QStringLiteral("^text .* \"(.*)\"$"));
    for (const QString &linha : dump.split(u'\n')) {
        const QRegularExpressionMatch m = texto.match(linha.trimmed());
        if (m.hasMatch())
            linhas << m.captured(1);
    }
    // More than two lines means the caption plus a code wrapped over at least two lines.
    QVERIFY2(linhas.size() > 2, qPrintable(dump));
    QCOMPARE(linhas.takeFirst(), QStringLiteral("Pix Copia e Cola"));
    // Joining the remaining lines with nothing between them must give the code back, so the
    // wrapping neither drops nor adds characters.
    QCOMPARE(linhas.join(QString()), CodigoCurto);
    // 21 modules is the side of the smallest QR Code symbol.
    QVERIFY(ReportQrCode::encode(CodigoCurto).size >= 21);
}

void TestReportPix::smallerThan25mmRefused_data()
{
    QTest::addColumn<int>("largura");
    QTest::addColumn<int>("altura");
    QTest::addColumn<bool>("recusado");
    // 250 by 250 is accepted, 249 wide is refused, and so is 400 wide but only 200 high, so both
    // sides must reach 25 mm.
    QTest::newRow("25 mm") << 250 << 250 << false;
    QTest::newRow("estreito") << 249 << 400 << true;
    QTest::newRow("baixo") << 400 << 200 << true;
}

void TestReportPix::smallerThan25mmRefused()
{
    QFETCH(int, largura);
    QFETCH(int, altura);
    QFETCH(bool, recusado);
    QStringList erros;
    documento(CodigoCurto, largura, altura).run(&erros);
    // Only the presence of the refusal message is checked, whatever other errors the run reports.
    QCOMPARE(erros.join(u'\n').contains(QStringLiteral("o código Pix precisa de ao menos 25 mm")), recusado);
}

void TestReportPix::storedAndReadBack()
{
    const fixtures::Fixture f = documento(CodigoCurto, 300, 450);
    const QString texto = ReportSerializer::toText(f.layout);
    // The stored form is in mm: 50, 100, 300 and 450 tenths become 5, 10, 30 and 45. Of the font,
    // only the size that was set is written.
    QVERIFY2(texto.contains(QStringLiteral("{\"type\": \"pix\", \"x\": 5, \"y\": 10, \"width\": 30, \"height\": 45, "
                                           "\"expression\": \"[TX_PIX]\", \"font\": {\"size\": 6}}")),
        qPrintable(texto));
    ReportTemplate lido;
    QString erro;
    QVERIFY2(ReportSerializer::fromText(texto, lido, &erro), qPrintable(erro));
    // Reading the text back must give a template equal to the one that was stored.
    QCOMPARE(lido, f.layout);
}

void TestReportPix::emptyTextHasNoSymbol()
{
    const QString dump = documento(QString(), 300, 450).run().dump();
    // With an empty code, neither the symbol nor its caption is drawn.
    QVERIFY2(!dump.contains(QStringLiteral("pix ")), qPrintable(dump));
    QVERIFY2(!dump.contains(QStringLiteral("Pix Copia e Cola")), qPrintable(dump));
}

QTEST_MAIN(TestReportPix)
#include "tst_reportpix.moc"
