// Prints the first sheet of an .xlsx workbook as JSON: an array of rows,
// each an array of cells; a text cell as its text, a number cell as
// "n:" + its value. Used by the export test.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QXmlStreamReader>

#include <quazip/quazipfile.h>

#include <cstdio>

namespace {

// Reads one entry of the zip archive whole. A missing archive or entry gives an empty array, which
// the XML readers below treat as a document with no elements.
QByteArray entrada(const QString &arquivo, const QString &nome)
{
    QuaZipFile f(arquivo, nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "B12" -> 1.
int coluna(const QString &referencia)
{
    int c = 0;
    for (const QChar ch : referencia) {
        if (!ch.isLetter())
            break;
        // Letters are read as base 26 with A=1, and the first digit stops the loop. "AB7" gives 1
        // × 26 + 2 = 28, returned as 27. Lowercase letters are not handled by this arithmetic.
        c = c * 26 + (ch.unicode() - 'A' + 1);
    }
    return c - 1;
}

// Each si element becomes one entry, and all of its t runs are joined. The position in the list is
// the index that a cell of type "s" refers to.
QStringList compartilhados(const QString &arquivo)
{
    QStringList textos;
    QXmlStreamReader xml(entrada(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    QString atual;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            atual.clear();
        else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            atual += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == QLatin1String("si"))
            textos << atual;
    }
    return textos;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString arquivo = QString::fromLocal8Bit(argv[1]);
    const QStringList textos = compartilhados(arquivo);
    QList<QStringList> linhas;
    QXmlStreamReader xml(entrada(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString tipo;
    int c = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            linhas.append(QStringList());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            // Type "s" means the v value is an index into the shared strings. Any other or missing
            // type is printed with the "n:" prefix.
            tipo = xml.attributes().value(QLatin1String("t")).toString();
            c = coluna(xml.attributes().value(QLatin1String("r")).toString());
            // Pads the row with empty strings up to the cell's column, so cells skipped in the
            // sheet come out as "".
            while (linhas.last().size() <= c)
                linhas.last().append(QString());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            const QString v = xml.readElementText();
            // An index outside the shared strings gives an empty string.
            linhas.last()[c] = tipo == QLatin1String("s") ? textos.value(v.toInt()) : QStringLiteral("n:") + v;
        }
    }
    // Exit codes: 2 without an argument, 1 for a malformed sheet or a sheet with no rows, 0 after
    // printing the compact JSON.
    if (xml.hasError() || linhas.isEmpty())
        return 1;
    QJsonArray saida;
    for (const QStringList &linha : linhas)
        saida.append(QJsonArray::fromStringList(linha));
    std::fputs(QJsonDocument(saida).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
