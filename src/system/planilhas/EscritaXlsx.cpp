/*
 * Builds a one-sheet .xlsx package in memory and writes it with QuaZip. Escritor first turns the
 * rows into the worksheet XML. While doing so it collects each distinct text into a shared-strings
 * list, unless texts go into the cells. Only then can textos() produce the shared-strings part, so
 * escrever builds the sheet before anything else and writes sharedStrings.xml from the same
 * Escritor. The other parts are fixed strings apart from the sheet name, and the style indices
 * celula writes point into the fixed Estilos stylesheet, so the two must change together.
 */
#include "system/planilhas/EscritaXlsx.h"

#include "system/planilhas/EscapeOoxml.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// Day 0 of the serial numbers written for dates: 01/01/2024 is 45292 days after it, and that is
// the value its cell holds.
const QDate Base1900(1899, 12, 30);

// Texts first get the OOXML escape for characters XML 1.0 cannot hold, then HTML escaping for &,
// <, > and double quotes. The result can therefore go both into element text and into an attribute
// value such as the sheet name.
QByteArray escapar(const QString &texto)
{
    return EscapeOoxml::escapar(texto).toHtmlEscaped().toUtf8();
}

// Keeps the Formato by reference, so it must not outlive the Formato it was given. m_textos and
// m_indices grow together: an index stored in m_indices is the position of its text in m_textos.
class Escritor
{
public:
    explicit Escritor(const EscritaXlsx::Formato &formato)
        : m_formato(formato)
    {
    }
    QByteArray folha(const QVector<Planilha::Linha> &linhas);
    QByteArray textos() const;

private:
    QByteArray colunas() const;
    QByteArray celula(const QString &ref, const QVariant &v, bool negrito);
    const EscritaXlsx::Formato &m_formato;
    QStringList m_textos;
    QHash<QString, int> m_indices;
};

// A row's r attribute is its position in linhas plus one. An empty row is skipped without
// renumbering the rows after it, and an invalid QVariant is a cell that is not written. Only row 0
// can be bold.
QByteArray Escritor::folha(const QVector<Planilha::Linha> &linhas)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        + colunas() + "<sheetData>";
    for (int l = 0; l < linhas.size(); ++l) {
        if (linhas[l].isEmpty())
            continue;
        xml += "<row r=\"" + QByteArray::number(l + 1) + "\">";
        for (int c = 0; c < linhas[l].size(); ++c) {
            if (linhas[l][c].isValid())
                xml += celula(Planilha::nomeCelula(l, c), linhas[l][c], l == 0 && m_formato.titulosEmNegrito);
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// Writes one <col> per width, each covering just column c+1 (min equals max). Widths {10, 25} give
// column 1 width 10 and column 2 width 25. An empty list writes no <cols> element at all.
QByteArray Escritor::colunas() const
{
    if (m_formato.larguras.isEmpty())
        return {};
    QByteArray xml = "<cols>";
    for (int c = 0; c < m_formato.larguras.size(); ++c) {
        const QByteArray n = QByteArray::number(c + 1);
        xml += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + QByteArray::number(m_formato.larguras[c])
            + "\" customWidth=\"1\"/>";
    }
    return xml + "</cols>";
}

// Style 1 is the date, 2 the date and time, 3 bold.
QByteArray Escritor::celula(const QString &ref, const QVariant &v, bool negrito)
{
    // c carries no style; r adds the bold style. Dates and date-times are built from c with their
    // own number-format style, so in a bold first row they are not bold, while the other kinds use
    // r.
    const QByteArray c = "<c r=\"" + ref.toLatin1() + "\"";
    const QByteArray r = c + (negrito ? " s=\"3\"" : "");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return r + " t=\"b\"><v>" + (v.toBool() ? "1" : "0") + "</v></c>";
    case QMetaType::QDate:
        // Whole days from Base1900: 15/03/2024 gives 45366.
        return c + " s=\"1\"><v>" + QByteArray::number(Base1900.daysTo(v.toDate())) + "</v></c>";
    case QMetaType::QDateTime: {
        const QDateTime m = v.toDateTime();
        // The time of day is added as a fraction of a day. 12:00 adds 43200000 / 86400000 = 0.5,
        // so noon of 01/01/2024 is 45292.5. Eight decimals keep the time to under a millisecond.
        const double serial = double(Base1900.daysTo(m.date())) + m.time().msecsSinceStartOfDay() / 86400000.0;
        return c + " s=\"2\"><v>" + QByteArray::number(serial, 'f', 8) + "</v></c>";
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return r + "><v>" + QByteArray::number(v.toDouble(), 'g', 17) + "</v></c>";
    default:
        break;
    }
    // Every other type falls to its toString() text, written inline or as a shared string.
    const QString texto = v.toString();
    if (m_formato.textosNaCelula)
        return r + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + escapar(texto) + "</t></is></c>";
    // Shared strings are deduplicated. The first occurrence of a text takes the next index and
    // later cells reuse it: "a", "b", "a" give indices 0, 1, 0, and m_textos holds two entries.
    auto it = m_indices.constFind(texto);
    if (it == m_indices.cend()) {
        it = m_indices.insert(texto, int(m_textos.size()));
        m_textos.append(texto);
    }
    return r + " t=\"s\"><v>" + QByteArray::number(*it) + "</v></c>";
}

// Must run after folha(), because the sheet's cells refer to positions in this list. With
// textosNaCelula the list stays empty and an <sst> with no items is written.
QByteArray Escritor::textos() const
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const QString &t : m_textos)
        xml += "<si><t xml:space=\"preserve\">" + escapar(t) + "</t></si>";
    return xml + "</sst>";
}

// Declares every part escrever writes. Its part names, and the targets in the relationships below,
// must match the names passed to gravar.
const char *const Tipos
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
      "<Override PartName=\"/xl/sharedStrings.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>";
const char *const RelacoesPacote
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
// The sheet's r:id rId1 is the worksheet relationship declared in RelacoesLivro.
QByteArray livro(const QString &folha)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<sheets><sheet name=\""
        + escapar(folha) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}
const char *const RelacoesLivro
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "styles\" Target=\"styles.xml\"/>"
      "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
// The order of the four cellXfs entries is the meaning of the s values celula writes; reordering
// them changes the format of every written cell. 164 and 165 are custom number-format ids, and
// font 1 is the bold one.
const char *const Estilos
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
      "<numFmt numFmtId=\"165\" formatCode=\"dd/mm/yyyy hh:mm\"/></numFmts>"
      "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
      "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
      "<borders count=\"1\"><border/></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
      "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
      "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
      "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
      "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs>"
      "</styleSheet>";

// Opens a new entry named nome, writes all the bytes and closes the entry even after a short
// write. It succeeds only when every byte was written and closing left no zip error.
bool gravar(QuaZip &zip, const QString &nome, const QByteArray &conteudo)
{
    QuaZipFile arquivo(&zip);
    if (!arquivo.open(QIODevice::WriteOnly, QuaZipNewInfo(nome)))
        return false;
    const bool ok = arquivo.write(conteudo) == conteudo.size();
    arquivo.close();
    return ok && arquivo.getZipError() == ZIP_OK;
}

} // namespace

// Uses a default Formato with only textosNaCelula set: sheet "Planilha1", no bold row, the
// spreadsheet's own widths.
bool EscritaXlsx::escrever(const QString &caminho, const QVector<Planilha::Linha> &linhas, bool textosNaCelula)
{
    Formato formato;
    formato.textosNaCelula = textosNaCelula;
    return escrever(caminho, linhas, formato);
}

bool EscritaXlsx::escrever(const QString &caminho, const QVector<Planilha::Linha> &linhas, const Formato &formato)
{
    Escritor escritor(formato);
    // The sheet is built before the zip is opened, so the shared-strings list is complete when
    // escritor.textos() is called below.
    const QByteArray folha = escritor.folha(linhas);
    QuaZip zip(caminho);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    // The && chain stops at the first part that fails. The zip is still closed and the result is
    // false.
    const bool ok = gravar(zip, QStringLiteral("[Content_Types].xml"), Tipos)
        && gravar(zip, QStringLiteral("_rels/.rels"), RelacoesPacote)
        && gravar(zip, QStringLiteral("xl/workbook.xml"), livro(formato.folha))
        && gravar(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), RelacoesLivro)
        && gravar(zip, QStringLiteral("xl/styles.xml"), Estilos)
        && gravar(zip, QStringLiteral("xl/sharedStrings.xml"), escritor.textos())
        && gravar(zip, QStringLiteral("xl/worksheets/sheet1.xml"), folha);
    zip.close();
    // A failure while closing the archive also makes the whole write fail.
    return ok && zip.getZipError() == ZIP_OK;
}
