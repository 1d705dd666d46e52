/*
 * Walks the primitives of every page of a laid-out report. Each text primitive that has a font and
 * is not empty is measured in that font with the engine's measurer, and is listed when it is wider
 * than its box.
 */
#include "support/report/TextosCortados.h"

#include "report/ReportDocument.h"
#include "report/ReportTextMeasure.h"

QStringList TextosCortados(const ReportDocument &documento)
{
    ReportTextMeasure medida;
    QStringList cortados;
    for (int pagina = 0; pagina < documento.pageCount(); ++pagina) {
        for (const ReportPrimitive &p : documento.pages[size_t(pagina)]) {
            if (p.kind != ReportPrimitive::Kind::Text || p.font < 0 || p.text.isEmpty())
                continue;
            const double largura = medida.width(p.text, documento.fonts[size_t(p.font)]);
            // One unit of slack keeps rounding from flagging a text. Widths are in tenths of a
            // millimetre, so a text 512 wide in a box 480 wide prints +3.2 mm.
            if (largura > p.width + 1)
                cortados << QStringLiteral("página %1: %2 (+%3 mm)")
                                .arg(pagina + 1)
                                .arg(p.text)
                                .arg((largura - p.width) / 10, 0, 'f', 1);
        }
    }
    return cortados;
}
