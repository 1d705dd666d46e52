/*
 * Exercises the spreadsheet reading behind Planilha::ler, which gives rows of QVariant cells, an
 * error text that is empty on success, and a flag for a reading the user cancelled. Workbooks come
 * from EscritaXlsx, from fixture files, or from zips put together here with compactar and livro.
 * Every file is written to the single temporary folder m_pasta. PlanilhaXlsx's format and
 * serial-date helpers are tested directly. .xls files are read by a separate reader process, which
 * an environment variable can replace with a script.
 */
#include "system/planilhas/EscritaXlsx.h"
#include "system/planilhas/Planilha.h"
#include "system/planilhas/PlanilhaXlsx.h"

#include "support/data/LivroXlsx.h"
#include "support/data/TempDir.h"
#include "support/framework/FakeServices.h"

#include <QDate>
#include <QFile>
#include <QTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <sys/resource.h>

using Entradas = QList<QPair<QString, QByteArray>>;
// Registered as a metatype so that Entradas can be a QTest data column.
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
    void limites_data();
    void limites();
    void progresso_data();
    void progresso();
    void leitorXls_data();
    void leitorXls();
    void xlsForjadas_data();
    void xlsForjadas();
    void caracteresQueOXmlProibe_data();
    void caracteresQueOXmlProibe();

private:
    // A workbook of one sheet with those rows (and shared texts).
    QString livro(const QByteArray &linhas, const QByteArray &textos = {});
    // Every name resolves inside the same TempDir, so rows that reuse a name replace the earlier
    // file.
    QString caminho(const QString &nome) const { return m_pasta.file(nome); }
    QString compactar(const QString &nome, const Entradas &entradas) const;
    TempDir m_pasta;
};

// Writes the entries into a new zip in the order given and returns its path, or an empty string if
// the zip cannot be created; closing the zip writes its central directory, without which the file
// cannot be read back.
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

// Always writes to "limite.xlsx", replacing the previous workbook; returns an empty path when
// EscreverLivroXlsx fails.
QString TestPlanilha::livro(const QByteArray &linhas, const QByteArray &textos)
{
    const QString arquivo = caminho(QStringLiteral("limite.xlsx"));
    return EscreverLivroXlsx(arquivo, linhas, textos) ? arquivo : QString();
}

void TestPlanilha::xlsx_data()
{
    // Each test runs twice: with texts in the shared-strings table and with texts stored inline in
    // the cells.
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
    // Four rows are written and three come back: the empty second row is dropped, and the
    // QVariant() in column B stays as a gap, so "Razão Social" keeps column C.
    QVERIFY(EscritaXlsx::escrever(arquivo,
        { { QStringLiteral("CD_CLIENTE"), QVariant(), QStringLiteral("Razão Social") }, {},
            { 42, 2.5, QStringLiteral("Padaria São João") }, { QVariant(), true, QDate(1980, 5, 17) } },
        emLinha));
    const Planilha p = Planilha::ler(arquivo);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.linhas.size(), 3);
    QCOMPARE(
        p.linhas[0], (Planilha::Linha { QStringLiteral("CD_CLIENTE"), QVariant(), QStringLiteral("Razão Social") }));
    // The int 42 comes back as the double 42.0.
    QCOMPARE(p.linhas[1], (Planilha::Linha { 42.0, 2.5, QStringLiteral("Padaria São João") }));
    QCOMPARE(p.linhas[2], (Planilha::Linha { QVariant(), true, QDate(1980, 5, 17) }));
}

// The sheet's name, a bold heading row and the columns' widths; the
// values read back as written (a heading in bold, dates keep their style).
void TestPlanilha::caracteresQueOXmlProibe_data()
{
    QTest::addColumn<bool>("emLinha");
    QTest::addColumn<QString>("texto");
    // 0x0B is the vertical tab, which XML 1.0 does not allow; it is tried in both string modes.
    const QString tab = QStringLiteral("MARIA") + QChar(0x0B) + QStringLiteral("SILVA");
    QTest::newRow("tabulacao vertical") << false << tab;
    QTest::newRow("tabulacao vertical na celula") << true << tab;
    // Other C0 controls are mixed with CR, LF and tab, which XML allows and which must survive as
    // they are.
    QTest::newRow("controles e retorno") << false << QStringLiteral("A") + QChar(0x01) + QChar(0x0C) + "B\r\nC\tD";
    // Literal text that looks like an _xHHHH_ escape has to come back unchanged, not be turned
    // into the character that escape names.
    QTest::newRow("sequencia literal") << false << QStringLiteral("cod_x000B_e _x005F_ fim_");
    // A character outside the BMP, held in QString as a surrogate pair.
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
    QVERIFY(EscritaXlsx::escrever(arquivo, { { QStringLiteral("TX_NOME") }, { texto } }, emLinha));
    const Planilha p = Planilha::ler(arquivo);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    // value(1) gives an empty row when the row is missing, so a lost row fails the comparison
    // rather than reading out of range.
    QCOMPARE(p.linhas.value(1), (Planilha::Linha { texto }));
}

void TestPlanilha::formatoDaFolha()
{
    const QString arquivo = caminho(QStringLiteral("f.xlsx"));
    EscritaXlsx::Formato formato;
    formato.folha = QStringLiteral("Clientes & Potenciais");
    formato.titulosEmNegrito = true;
    formato.larguras = { 12, 30 };
    QVERIFY(EscritaXlsx::escrever(arquivo,
        { { QStringLiteral("CD_CLIENTE"), QStringLiteral("DT_CADASTRO") },
            { QStringLiteral("00042"), QDate(2024, 3, 15) } },
        formato));
    const Planilha p = Planilha::ler(arquivo);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.linhas.value(0), (Planilha::Linha { QStringLiteral("CD_CLIENTE"), QStringLiteral("DT_CADASTRO") }));
    // "00042" is written as text, so its leading zeros survive.
    QCOMPARE(p.linhas.value(1), (Planilha::Linha { QStringLiteral("00042"), QDate(2024, 3, 15) }));
    const auto parte = [&arquivo](const char *nome) {
        QuaZipFile f(arquivo, QLatin1String(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QVERIFY(parte("xl/workbook.xml").contains("name=\"Clientes &amp; Potenciais\""));
    const QByteArray folha = parte("xl/worksheets/sheet1.xml");
    QVERIFY(folha.contains("<col min=\"1\" max=\"1\" width=\"12\" customWidth=\"1\"/>"));
    QVERIFY(folha.contains("<col min=\"2\" max=\"2\" width=\"30\" customWidth=\"1\"/>"));
    // Only the heading cell carries a style (index 3, from titulosEmNegrito); the data cell has
    // none, and both texts are shared strings (t="s").
    QVERIFY(folha.contains("<c r=\"A1\" s=\"3\" t=\"s\">"));
    QVERIFY(folha.contains("<c r=\"A2\" t=\"s\">"));
    QVERIFY(parte("xl/styles.xml").contains("<font><b/>"));
}

void TestPlanilha::fixtures_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QVector<Planilha::Linha>>("linhas");
    // Headings keep their mixed case, since the reader does not normalise it.
    const Planilha::Linha titulos = { QStringLiteral("CD_CLIENTE"), QStringLiteral("Tx_Empresa"),
        QStringLiteral("tx_nome"), QStringLiteral("Dt_Nascimento"), QStringLiteral("TX_CEP") };
    const Planilha::Linha padaria
        = { 42.0, QStringLiteral("Padaria São João"), QStringLiteral("Márcia"), QDate(1980, 5, 17), 1310100.0 };
    const Planilha::Linha jose = { QStringLiteral("00043"), QVariant(), QStringLiteral("José Antônio"), QVariant(),
        QStringLiteral("01310-100") };
    // The last row holds only a value in column A, so it reads as a one-cell row.
    QTest::newRow("xls escrito pelo xlwt")
        << "potenciais.xls" << QVector<Planilha::Linha> { titulos, padaria, jose, { 2.5 } };
    // Written by libxlsxwriter: a rich-text run, a boolean, a formula's text,
    // an empty row, a second sheet.
    QTest::newRow("xlsx escrito pela libxlsxwriter")
        << "potenciais.xlsx"
        << QVector<Planilha::Linha> { titulos + Planilha::Linha { QStringLiteral("TP_SELECIONADO") },
               padaria + Planilha::Linha { true }, jose, { 2.5 } };
}

void TestPlanilha::fixtures()
{
    QFETCH(QString, arquivo);
    QFETCH(QVector<Planilha::Linha>, linhas);
    // QFINDTESTDATA returns an empty string when the file is not found, hence the check.
    const QString caminho = QFINDTESTDATA(QStringLiteral("../fixtures/") + arquivo);
    QVERIFY(!caminho.isEmpty());
    const Planilha p = Planilha::ler(caminho);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.linhas, linhas);
}

void TestPlanilha::danificadas_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the file's bytes when not a zip made here
    QTest::addColumn<Entradas>("entradas"); // the zip's entries
    QTest::addColumn<QString>("erro");
    QTest::addColumn<int>("linhasLidas");
    // A minimal set of parts: sheet rId1 in workbook.xml points through the rels part to
    // worksheets/folha.xml. In styles.xml, style 0 is general and style 1 has numFmtId 14, a
    // built-in date format, so s="1" on a cell marks a date.
    const QByteArray livro = "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\" "
                             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>"
                             "</sheets></workbook>";
    const QByteArray rels
        = "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/folha.xml\"/></Relationships>";
    const QByteArray estilos = "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    const auto folha = [&](const QByteArray &linhas) {
        return Entradas { { "xl/workbook.xml", livro }, { "xl/_rels/workbook.xml.rels", rels },
            { "xl/styles.xml", estilos },
            { "xl/worksheets/folha.xml", "<worksheet><sheetData>" + linhas + "</sheetData></worksheet>" } };
    };
    const QByteArray boa = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>TX_NOME</t></is></c></row>";
    // The length 8 keeps the embedded zero byte, which a C-string constructor would stop at.
    QTest::newRow("lixo binario") << QByteArray("\x00\x01\x02\xFFlixo", 8) << Entradas {}
                                  << "não é uma planilha do Excel" << 0;
    QTest::newRow("arquivo vazio") << QByteArray("") << Entradas {} << "não é uma planilha do Excel" << 0;
    // The leading bytes let the file pass as an .xls, so it is refused as damaged and not as "not
    // a spreadsheet".
    QTest::newRow("xls com lixo") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 lixo", 13) << Entradas {}
                                  << "danificada ou num formato" << 0;
    // A valid zip with none of the workbook parts.
    QTest::newRow("zip sem planilha") << QByteArray() << Entradas { { "leiame.txt", "oi" } }
                                      << "danificada ou incompleta" << 0;
    // The closing tag does not match <v>. Row 1 was read before the error, so it stays and
    // linhasLidas is 1.
    QTest::newRow("xml quebrado") << QByteArray() << folha(boa + "<row r=\"2\"><c r=\"A2\"><v>1</c></row>")
                                  << "perto da linha 2" << 1;
    // s="1" is the date style, so neither the text "abc" nor the serial -5 can become a date.
    QTest::newRow("data que nao e data") << QByteArray()
                                         << folha(boa + "<row r=\"7\"><c r=\"C7\" s=\"1\"><v>abc</v></c></row>")
                                         << "Célula C7: \"abc\" não é uma data válida" << 1;
    QTest::newRow("data fora do calendario")
        << QByteArray() << folha(boa + "<row r=\"3\"><c r=\"B3\" s=\"1\"><v>-5</v></c></row>")
        << "Célula B3: -5 não é uma data válida" << 1;
    // Shared text 9 is asked for, but there is no shared-strings part.
    QTest::newRow("texto compartilhado inexistente")
        << QByteArray() << folha(boa + "<row r=\"4\"><c r=\"D4\" t=\"s\"><v>9</v></c></row>")
        << "Célula D4: o texto da célula não existe" << 1;
    // ZZZZ lies past XFD, the last column of the format.
    QTest::newRow("coluna alem do excel")
        << QByteArray() << folha(boa + "<row r=\"5\"><c r=\"ZZZZ5\"><v>1</v></c></row>") << "Célula ZZZZ5: coluna além"
        << 1;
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
    // With no entries the raw bytes are written as they are; the "arquivo vazio" row leaves a file
    // of zero length.
    if (entradas.isEmpty()) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    } else {
        arquivo = compactar(QStringLiteral("d.xlsx"), entradas);
    }
    const Planilha p = Planilha::ler(arquivo);
    // Only a part of the message is fixed, so contains is used instead of equality.
    QVERIFY2(p.erro.contains(erro), qPrintable(p.erro));
    QCOMPARE(p.linhas.size(), linhasLidas);
}

void TestPlanilha::formatos_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("tipo");
    using T = PlanilhaXlsx::TipoNumero;
    // Ids below 164 are built in and need no code; from 164 on, the kind comes from the code
    // alone.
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
    // 11987654321 does not fit in 32 bits and still prints with no decimals or exponent; 2.5
    // prints with a comma.
    QTest::newRow("inteiro grande") << QVariant(11987654321.0) << "11987654321";
    QTest::newRow("decimal com virgula") << QVariant(2.5) << "2,5";
    QTest::newRow("data") << QVariant(QDate(2024, 1, 31)) << "31/01/2024";
    // In the 1900 system, serial 45322 is 31/01/2024 and the .5 adds noon.
    QTest::newRow("serial 1900") << QVariant(PlanilhaXlsx::dataDoSerial(45322.5, false)) << "31/01/2024 12:00:00";
    // In the 1904 system, serial 0 is the system's first day.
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

namespace {

// Counts from 1, so the generated row numbers start where Excel's do.
QByteArray repetir(int vezes, const std::function<QByteArray(int)> &parte)
{
    QByteArray xml;
    for (int i = 1; i <= vezes; ++i)
        xml += parte(i);
    return xml;
}

// What a reading may take. Under AddressSanitizer (scripts/test --asan)
// its shadow memory and the freed blocks it holds back double that.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 MemoriaMaxima = qint64(1000) * 1024 * 1024;
#else
constexpr qint64 MemoriaMaxima = qint64(500) * 1024 * 1024;
#endif

// ru_maxrss is in kilobytes on Linux, hence the factor of 1024. It is the process's high-water
// mark, so a peak from an earlier row still counts in later rows.
qint64 picoDeMemoria()
{
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return qint64(uso.ru_maxrss) * 1024;
}

} // namespace

void TestPlanilha::limites_data()
{
    QTest::addColumn<QByteArray>("linhas");
    QTest::addColumn<QByteArray>("textos");
    QTest::addColumn<qint64>("celulas");
    QTest::addColumn<QString>("erro");
    // One cell that points at shared text 0.
    const QByteArray umTexto = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    const auto ultimaColuna = [](int i) -> QByteArray {
        return "<row r=\"" + QByteArray::number(i) + "\"><c r=\"XFD" + QByteArray::number(i) + "\"><v>1</v></c></row>";
    };
    // Each row has a single cell in XFD, column 16,384. Counted from column A, 20,000 rows give
    // 327,680,000 cells, far past the limit of 2,000,000, while the XML stays small.
    QTest::newRow("20.000 linhas na coluna XFD")
        << repetir(20000, ultimaColuna) << QByteArray() << Planilha::CelulasPadrao
        << "A planilha tem mais de 2.000.000 células; divida o arquivo.";
    // Three million empty <si/> of 5 bytes each pass the 2,000,000-text limit.
    QTest::newRow("3 milhões de textos vazios")
        << umTexto << repetir(3000000, [](int) -> QByteArray { return "<si/>"; }) << Planilha::CelulasPadrao
        << "A planilha tem mais de 2.000.000 textos; divida o arquivo.";
    // Only 6 cells exist, but each row spans A to D. Counted that way, 3 × 4 = 12 cells pass the
    // limit of 10 set for this row.
    QTest::newRow("limite da instalação") << repetir(3, [](int i) -> QByteArray {
        const QByteArray n = QByteArray::number(i);
        return "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>1</v></c><c r=\"D" + n + "\"><v>2</v></c></row>";
    }) << QByteArray() << qint64(10) << "A planilha tem mais de 10 células; divida o arquivo.";
    // 400 characters in one text pass the 320 the message names.
    QTest::newRow("textos longos") << "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(400, 'x')
            + "</t></is></c></row>" << QByteArray()
                                   << qint64(10) << "Os textos da planilha passam de 320 caracteres; divida o arquivo.";
}

// What a reading builds is bounded by the cells it may hold, not by the
// size of the XML: a file beyond the limit is refused with its own message,
// early and well within the memory a workstation has.
void TestPlanilha::limites()
{
    QFETCH(QByteArray, linhas);
    QFETCH(QByteArray, textos);
    QFETCH(qint64, celulas);
    QFETCH(QString, erro);
    const QString arquivo = livro(linhas, textos);
    Planilha::Limites limites;
    limites.celulas = celulas;
    const Planilha p = Planilha::ler(arquivo, limites);
    QCOMPARE(p.erro, erro);
    // A refusal for passing a limit is not a cancellation.
    QVERIFY(!p.cancelada);
    QVERIFY2(picoDeMemoria() < MemoriaMaxima, qPrintable(QString::number(picoDeMemoria())));
}

void TestPlanilha::progresso_data()
{
    QTest::addColumn<int>("cancelarNoPasso");
    QTest::newRow("até o fim") << 0;
    QTest::newRow("cancelada") << 100;
}

// A large sheet shows its reading in the progress window given; its
// "Cancelar" stops the reading, which then counts as refused.
void TestPlanilha::progresso()
{
    QFETCH(int, cancelarNoPasso);
    constexpr int Linhas = 60000;
    const QString arquivo = livro(repetir(Linhas, [](int i) -> QByteArray {
        const QByteArray n = QByteArray::number(i);
        return "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>Cliente número " + n
            + "</t></is></c><c r=\"B" + n + "\"><v>" + n + "</v></c></row>";
    }));
    FakeProgress progresso;
    // cancel stays true once the step reaches cancelarNoPasso; with 0 it never becomes true,
    // because the first step reported is not 0.
    progresso.onAdvance = [&](int passo) { progresso.cancel = progresso.cancel || passo == cancelarNoPasso; };
    Planilha::Limites limites;
    limites.progresso = &progresso;
    const Planilha p = Planilha::ler(arquivo, limites);
    QCOMPARE(progresso.texts, QStringList { QStringLiteral("Lendo a planilha...") });
    // The progress window is closed whether the reading finished or was cancelled.
    QVERIFY(!progresso.active);
    if (cancelarNoPasso) {
        QVERIFY(p.cancelada);
        QCOMPARE(p.erro, QStringLiteral("A leitura da planilha foi interrompida."));
        // The reading stops soon after the request: fewer than 100 more steps and less than half
        // of the rows.
        QVERIFY(progresso.done >= cancelarNoPasso && progresso.done < 200);
        QVERIFY(p.linhas.size() < Linhas / 2);
        return;
    }
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.linhas.size(), Linhas);
    QCOMPARE(p.linhas.last(), (Planilha::Linha { QStringLiteral("Cliente número 60000"), double(Linhas) }));
    // The reading is reported in 1,000 steps and ends with at least 990 of them done.
    QVERIFY(progresso.done >= 990);
    QCOMPARE(progresso.steps, 1000);
}

void TestPlanilha::leitorXls_data()
{
    QTest::addColumn<QByteArray>("programa"); // a stand-in for the reader; empty: the real one
    QTest::addColumn<int>("segundos");
    QTest::addColumn<QString>("erro");
    QTest::newRow("o leitor de verdade") << QByteArray() << 60 << QString();
    // The script kills itself with SIGSEGV, and the message names signal 11.
    QTest::newRow("o leitor cai") << QByteArray(
        "kill -SEGV $$") << 60 << "Não foi possível ler a planilha: o leitor de .xls parou com uma falha (sinal 11).";
    // An endless loop is stopped by the 1-second limit set in this row.
    QTest::newRow("o leitor não termina") << QByteArray(
        "while :; do :; done") << 1 << "Não foi possível ler a planilha: a leitura passou do limite de 1 segundos.";
    // Exit code 3 from the reader is reported as a lack of memory.
    QTest::newRow("falta memória ao leitor")
        << QByteArray("exit 3") << 60
        << "Não foi possível ler a planilha: a memória permitida à leitura (512 MB) "
           "não bastou.";
    // The script prints "D" and exits, so the output ends partway through the sheet.
    QTest::newRow("o leitor para no meio") << QByteArray("printf D") << 60
                                           << "Não foi possível ler a planilha: o leitor de .xls terminou antes do fim "
                                              "da folha.";
}

// The .xls library runs in a child process: whatever happens to that
// process, the program goes on and the reading is refused with a message.
void TestPlanilha::leitorXls()
{
    QFETCH(QByteArray, programa);
    QFETCH(int, segundos);
    QFETCH(QString, erro);
    // The script is made executable and named in RELVANTA_LEITOR_XLS, so the reading runs it in
    // place of the reader.
    if (!programa.isEmpty()) {
        const QString script = caminho(QStringLiteral("leitor.sh"));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + programa + "\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        qputenv("RELVANTA_LEITOR_XLS", QFile::encodeName(script));
    }
    Planilha::Limites limites;
    limites.segundosLeitorXls = segundos;
    const Planilha p = Planilha::ler(QFINDTESTDATA("../fixtures/potenciais.xls"), limites);
    // Cleared right after the reading, so the rows that follow use the real reader.
    qunsetenv("RELVANTA_LEITOR_XLS");
    QCOMPARE(p.erro, erro);
    // Rows come back only when there is no error.
    QCOMPARE(p.linhas.isEmpty(), !erro.isEmpty());
}

void TestPlanilha::xlsForjadas_data()
{
    QTest::addColumn<QString>("arquivo"); // written by fuzz/gerar_xls.py
    QTest::addColumn<int>("segundos");
    QTest::addColumn<QStringList>("erros"); // any of them
    QTest::addColumn<QVector<Planilha::Linha>>("linhas");
    const QString danificada = QStringLiteral("A planilha está danificada ou num formato que o programa não lê.");
    // QString() as the only accepted error means this file must read without one.
    QTest::newRow("a semente do fuzz") << "../../fuzz/corpus/planilha_xls/minima.xls" << 60 << QStringList { QString() }
                                       << QVector<Planilha::Linha> { { QStringLiteral("TX_NOME"),
                                                                         QStringLiteral("NR_VALOR") },
                                              { QStringLiteral("Padaria Central"), 2.5 } };
    // The library copies 131 KB from its 8 KB record buffer: past the end
    // of the reader's heap (SIGSEGV) when that heap is small, else the text
    // copied does not convert.
    QTest::newRow("texto compartilhado continuado em 3 bytes")
        << "../../fuzz/regressao/planilha_xls/sst_continuacao_64k.xls" << 60
        << QStringList { QStringLiteral(
                             "Não foi possível ler a planilha: o leitor de .xls parou com uma falha (sinal 11)."),
               danificada }
        << QVector<Planilha::Linha> {};
    // It converts a name of 65,535 bytes from a 4 KB buffer on its stack.
    QTest::newRow("nome de entrada de 64 KB") << "../../fuzz/regressao/planilha_xls/nome_de_entrada_64k.xls" << 60
                                              << QStringList { danificada } << QVector<Planilha::Linha> {};
    // It counts 2,000,000,000 days one by one for each of 64 cells.
    QTest::newRow("datas de 2 bilhões de dias")
        << "../fixtures/datas_2_bilhoes_de_dias.xls" << 1
        << QStringList { QStringLiteral("Não foi possível ler a planilha: a leitura passou do limite de 1 segundos.") }
        << QVector<Planilha::Linha> {};
}

// Crafted .xls files that make libfreexl read out of bounds, fall over or
// spin inside freexl_open go through the real reader program: the reading
// is refused with a message and gives no rows; the program goes on.
void TestPlanilha::xlsForjadas()
{
    QFETCH(QString, arquivo);
    QFETCH(int, segundos);
    QFETCH(QStringList, erros);
    QFETCH(QVector<Planilha::Linha>, linhas);
    Planilha::Limites limites;
    limites.segundosLeitorXls = segundos;
    const Planilha p = Planilha::ler(QFINDTESTDATA(arquivo), limites);
    // Any of the listed errors is accepted, since the outcome can be a crash or a refusal.
    QVERIFY2(erros.contains(p.erro), qPrintable(p.erro));
    QCOMPARE(p.linhas, linhas);
}

QTEST_GUILESS_MAIN(TestPlanilha)
#include "tst_planilha.moc"
