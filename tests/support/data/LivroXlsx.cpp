/*
 * Builds a bare .xlsx zip by hand. It holds a workbook naming one sheet, that sheet wrapping the
 * caller's rows, and a shared-strings part only when texts are given.
 */
#include "support/data/LivroXlsx.h"

#include <QList>
#include <QPair>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

bool EscreverLivroXlsx(const QString &caminho, const QByteArray &linhas, const QByteArray &textos)
{
    QList<QPair<QString, QByteArray>> partes {
        { QStringLiteral("xl/workbook.xml"), "<workbook><sheets><sheet name=\"A\"/></sheets></workbook>" },
        { QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet><sheetData>" + linhas + "</sheetData></worksheet>" }
    };
    if (!textos.isEmpty())
        partes.append({ QStringLiteral("xl/sharedStrings.xml"), "<sst>" + textos + "</sst>" });
    QuaZip zip(caminho);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    bool ok = true;
    for (const auto &[nome, conteudo] : partes) {
        QuaZipFile parte(&zip);
        // Once a part fails, ok stays false and the later parts are not opened, but each part is
        // still closed before the archive.
        ok = ok && parte.open(QIODevice::WriteOnly, QuaZipNewInfo(nome)) && parte.write(conteudo) == conteudo.size();
        parte.close();
    }
    zip.close();
    return ok && zip.getZipError() == 0;
}
