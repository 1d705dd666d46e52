#include "system/EscritaXlsx.h"
#include "system/Planilha.h"
#include "system/PlanilhaXlsx.h"

#include "support/TempDir.h"

#include <QDate>
#include <QFile>
#include <QTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

using Entradas = QList<QPair<QString, QByteArray>>;
Q_DECLARE_METATYPE(Entradas)

// The spreadsheet readers on files written by libxlsxwriter and xlwt (kept
// under fixtures/), by EscritaXlsx, and on
// damaged files made here: cells placed by reference, texts of every kind,
// dates told from numbers by their style, and clear refusals.
class TestPlanilha : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void xlsx_data();
    void xlsx();
    void formatoDaFolha();
    void fixtures_data();
    void fixtures();
    void danificadas_data();
    void danificadas();
    void formatos_data();
    void formatos();
    void textoDaCelula_data();
    void textoDaCelula();
    void caracteresQueOXmlProibe_data();
    void caracteresQueOXmlProibe();

private:
    QString caminho(const QString &nome) const { return m_pasta.file(nome); }
    QString compactar(const QString &nome, const Entradas &entradas) const;
    TempDir m_pasta;
};

QString TestPlanilha::compactar(const QString &nome, const Entradas &entradas) const
{
    QuaZip zip(caminho(nome));
    if (!zip.open(QuaZip::mdCreate))
        return {};
    for (const auto &[arquivo, conteudo] : entradas) {
        QuaZipFile f(&zip);
        f.open(QIODevice::WriteOnly, QuaZipNewInfo(arquivo));
        f.write(conteudo);
        f.close();
    }
    zip.close();
    return caminho(nome);
}

void TestPlanilha::xlsx_data()
{
    QTest::addColumn<bool>("emLinha");
    QTest::newRow("textos compartilhados") << false;
    QTest::newRow("textos na celula") << true;
}

// A gap before a cell stays empty; an empty row is left out; numbers,
// booleans and dates keep their kind.
void TestPlanilha::xlsx()
{
    QFETCH(bool, emLinha);
    const QString arquivo = caminho(QStringLiteral("a.xlsx"));
    QVERIFY(EscritaXlsx::escrever(arquivo,
                                    {{QStringLiteral("CD_CLIENTE"), QVariant(), QStringLiteral("Razão Social")},
                                     {},
                                     {42, 2.5, QStringLiteral("Padaria São João")},
                                     {QVariant(), true, QDate(1980, 5, 17)}},
                                    emLinha));
    const Planilha p = Planilha::ler(arquivo);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.linhas.size(), 3);
    QCOMPARE(p.linhas[0], (Planilha::Linha{QStringLiteral("CD_CLIENTE"), QVariant(), QStringLiteral("Razão Social")}));
    QCOMPARE(p.linhas[1], (Planilha::Linha{42.0, 2.5, QStringLiteral("Padaria São João")}));
    QCOMPARE(p.linhas[2], (Planilha::Linha{QVariant(), true, QDate(1980, 5, 17)}));
}

// The sheet's name, a bold heading row and the columns' widths; the
// values read back as written (a heading in bold, dates keep their style).
void TestPlanilha::caracteresQueOXmlProibe_data()
{
    QTest::addColumn<bool>("emLinha");
    QTest::addColumn<QString>("texto");
    const QString tab = QStringLiteral("MARIA") + QChar(0x0B) + QStringLiteral("SILVA");
    QTest::newRow("tabulacao vertical") << false << tab;
    QTest::newRow("tabulacao vertical na celula") << true << tab;
    QTest::newRow("controles e retorno") << false << QStringLiteral("A") + QChar(0x01) + QChar(0x0C) + "B\r\nC\tD";
    QTest::newRow("sequencia literal") << false << QStringLiteral("cod_x000B_e _x005F_ fim_");
    QTest::newRow("emoji") << true << QStringLiteral("ANA ") + QString::fromUcs4(U"\U0001F600");
}

// A client whose name holds a character XML 1.0 forbids (the vertical tab a
// word processor inserts for a manual line break) is exported to a workbook
// the program reads back, with the name as it was.
void TestPlanilha::caracteresQueOXmlProibe()
{
    QFETCH(bool, emLinha);
    QFETCH(QString, texto);
    const QString arquivo = caminho(QStringLiteral("controle.xlsx"));
    QVERIFY(EscritaXlsx::escrever(arquivo, {{QStringLiteral("TX_NOME")}, {texto}}, emLinha));
    const Planilha p = Planilha::ler(arquivo);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.linhas.value(1), (Planilha::Linha{texto}));
}

void TestPlanilha::formatoDaFolha()
{
    const QString arquivo = caminho(QStringLiteral("f.xlsx"));
    EscritaXlsx::Formato formato;
    formato.folha = QStringLiteral("Clientes & Potenciais");
    formato.titulosEmNegrito = true;
    formato.larguras = {12, 30};
    QVERIFY(EscritaXlsx::escrever(arquivo,
                                  {{QStringLiteral("CD_CLIENTE"), QStringLiteral("DT_CADASTRO")},
                                   {QStringLiteral("00042"), QDate(2024, 3, 15)}},
                                  formato));
    const Planilha p = Planilha::ler(arquivo);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.linhas.value(0), (Planilha::Linha{QStringLiteral("CD_CLIENTE"), QStringLiteral("DT_CADASTRO")}));
    QCOMPARE(p.linhas.value(1), (Planilha::Linha{QStringLiteral("00042"), QDate(2024, 3, 15)}));
    const auto parte = [&arquivo](const char *nome) {
        QuaZipFile f(arquivo, QLatin1String(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QVERIFY(parte("xl/workbook.xml").contains("name=\"Clientes &amp; Potenciais\""));
    const QByteArray folha = parte("xl/worksheets/sheet1.xml");
    QVERIFY(folha.contains("<col min=\"1\" max=\"1\" width=\"12\" customWidth=\"1\"/>"));
    QVERIFY(folha.contains("<col min=\"2\" max=\"2\" width=\"30\" customWidth=\"1\"/>"));
    QVERIFY(folha.contains("<c r=\"A1\" s=\"3\" t=\"s\">"));
    QVERIFY(folha.contains("<c r=\"A2\" t=\"s\">"));
    QVERIFY(parte("xl/styles.xml").contains("<font><b/>"));
}

void TestPlanilha::fixtures_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QVector<Planilha::Linha>>("linhas");
    const Planilha::Linha titulos = {QStringLiteral("CD_CLIENTE"), QStringLiteral("Tx_Empresa"), QStringLiteral("tx_nome"),
                                     QStringLiteral("Dt_Nascimento"), QStringLiteral("TX_CEP")};
    const Planilha::Linha padaria = {42.0, QStringLiteral("Padaria São João"), QStringLiteral("Márcia"),
                                     QDate(1980, 5, 17), 1310100.0};
    const Planilha::Linha jose = {QStringLiteral("00043"), QVariant(), QStringLiteral("José Antônio"), QVariant(),
                                  QStringLiteral("01310-100")};
    QTest::newRow("xls escrito pelo xlwt") << "potenciais.xls" << QVector<Planilha::Linha>{titulos, padaria, jose, {2.5}};
    // Written by libxlsxwriter: a rich-text run, a boolean, a formula's text,
    // an empty row, a second sheet.
    QTest::newRow("xlsx escrito pela libxlsxwriter")
        << "potenciais.xlsx"
        << QVector<Planilha::Linha>{titulos + Planilha::Linha{QStringLiteral("TP_SELECIONADO")},
                                    padaria + Planilha::Linha{true}, jose, {2.5}};
}

void TestPlanilha::fixtures()
{
    QFETCH(QString, arquivo);
    QFETCH(QVector<Planilha::Linha>, linhas);
    const QString caminho = QFINDTESTDATA(QStringLiteral("../fixtures/") + arquivo);
    QVERIFY(!caminho.isEmpty());
    const Planilha p = Planilha::ler(caminho);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.linhas, linhas);
}

void TestPlanilha::danificadas_data()
{
    QTest::addColumn<QByteArray>("bytes");   // the file's bytes when not a zip made here
    QTest::addColumn<Entradas>("entradas"); // the zip's entries
    QTest::addColumn<QString>("erro");
    QTest::addColumn<int>("linhasLidas");
    const QByteArray livro = "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\" "
                             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>"
                             "</sheets></workbook>";
    const QByteArray rels = "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/folha.xml\"/></Relationships>";
    const QByteArray estilos = "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    const auto folha = [&](const QByteArray &linhas) {
        return Entradas{{"xl/workbook.xml", livro},
                        {"xl/_rels/workbook.xml.rels", rels},
                        {"xl/styles.xml", estilos},
                        {"xl/worksheets/folha.xml", "<worksheet><sheetData>" + linhas + "</sheetData></worksheet>"}};
    };
    const QByteArray boa = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>TX_NOME</t></is></c></row>";
    QTest::newRow("lixo binario") << QByteArray("\x00\x01\x02\xFFlixo", 8) << Entradas{}
                                  << "não é uma planilha do Excel" << 0;
    QTest::newRow("arquivo vazio") << QByteArray("") << Entradas{} << "não é uma planilha do Excel" << 0;
    QTest::newRow("xls com lixo") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 lixo", 13) << Entradas{}
                                  << "danificada ou num formato" << 0;
    QTest::newRow("zip sem planilha") << QByteArray() << Entradas{{"leiame.txt", "oi"}} << "danificada ou incompleta"
                                      << 0;
    QTest::newRow("xml quebrado") << QByteArray() << folha(boa + "<row r=\"2\"><c r=\"A2\"><v>1</c></row>")
                                  << "perto da linha 2" << 1;
    QTest::newRow("data que nao e data") << QByteArray()
                                         << folha(boa + "<row r=\"7\"><c r=\"C7\" s=\"1\"><v>abc</v></c></row>")
                                         << "Célula C7: \"abc\" não é uma data válida" << 1;
    QTest::newRow("data fora do calendario") << QByteArray()
                                             << folha(boa + "<row r=\"3\"><c r=\"B3\" s=\"1\"><v>-5</v></c></row>")
                                             << "Célula B3: -5 não é uma data válida" << 1;
    QTest::newRow("texto compartilhado inexistente")
        << QByteArray() << folha(boa + "<row r=\"4\"><c r=\"D4\" t=\"s\"><v>9</v></c></row>")
        << "Célula D4: o texto da célula não existe" << 1;
    QTest::newRow("coluna alem do excel") << QByteArray()
                                          << folha(boa + "<row r=\"5\"><c r=\"ZZZZ5\"><v>1</v></c></row>")
                                          << "Célula ZZZZ5: coluna além" << 1;
}

// Every damaged file is refused with a Portuguese message naming the place;
// the rows read before it stay.
void TestPlanilha::danificadas()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Entradas, entradas);
    QFETCH(QString, erro);
    QFETCH(int, linhasLidas);
    QString arquivo = caminho(QStringLiteral("d.xlsx"));
    if (entradas.isEmpty()) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    } else {
        arquivo = compactar(QStringLiteral("d.xlsx"), entradas);
    }
    const Planilha p = Planilha::ler(arquivo);
    QVERIFY2(p.erro.contains(erro), qPrintable(p.erro));
    QCOMPARE(p.linhas.size(), linhasLidas);
}

void TestPlanilha::formatos_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("tipo");
    using T = PlanilhaXlsx::TipoNumero;
    QTest::newRow("geral") << 0 << "" << int(T::Numero);
    QTest::newRow("embutido data") << 14 << "" << int(T::Data);
    QTest::newRow("embutido data e hora") << 22 << "" << int(T::DataHora);
    QTest::newRow("embutido hora") << 20 << "" << int(T::Hora);
    QTest::newRow("dd/mm/yyyy") << 164 << "dd/mm/yyyy" << int(T::Data);
    QTest::newRow("data e hora") << 165 << "dd/mm/yyyy hh:mm" << int(T::DataHora);
    QTest::newRow("minutos") << 166 << "hh:mm" << int(T::Hora);
    QTest::newRow("moeda com colchetes") << 167 << "[$R$-416] #,##0.00" << int(T::Numero);
    QTest::newRow("texto entre aspas") << 168 << "0\" dias\"" << int(T::Numero);
    QTest::newRow("cientifico") << 169 << "0.00E+00" << int(T::Numero);
    QTest::newRow("cor e data") << 170 << "[Red]d-mmm-yy" << int(T::Data);
}

void TestPlanilha::formatos()
{
    QFETCH(int, id);
    QFETCH(QString, codigo);
    QFETCH(int, tipo);
    QCOMPARE(int(PlanilhaXlsx::tipoDoFormato(id, codigo)), tipo);
}

void TestPlanilha::textoDaCelula_data()
{
    QTest::addColumn<QVariant>("celula");
    QTest::addColumn<QString>("texto");
    QTest::newRow("inteiro grande") << QVariant(11987654321.0) << "11987654321";
    QTest::newRow("decimal com virgula") << QVariant(2.5) << "2,5";
    QTest::newRow("data") << QVariant(QDate(2024, 1, 31)) << "31/01/2024";
    QTest::newRow("serial 1900") << QVariant(PlanilhaXlsx::dataDoSerial(45322.5, false)) << "31/01/2024 12:00:00";
    QTest::newRow("serial 1904") << QVariant(PlanilhaXlsx::dataDoSerial(0, true)) << "01/01/1904";
    QTest::newRow("verdadeiro") << QVariant(true) << "True";
    QTest::newRow("texto") << QVariant(QStringLiteral("Zé")) << "Zé";
}

void TestPlanilha::textoDaCelula()
{
    QFETCH(QVariant, celula);
    QFETCH(QString, texto);
    QCOMPARE(Planilha::texto(celula), texto);
}

QTEST_GUILESS_MAIN(TestPlanilha)
#include "tst_planilha.moc"
