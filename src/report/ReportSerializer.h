#pragma once

#include "report/ReportTemplate.h"

#include <QString>

// The text a template is stored as (SIS_RELATORIOS.TL_RELATORIO): JSON with
// a format name and a version, lengths in millimetres, and only the
// properties that differ from their defaults and belong to the item's kind.
// Keys come in a fixed order and each item is one line:
//
//   {
//     "format": "relvanta-report",
//     "version": 1,
//     "pipeline": "Clientes",
//     "page": {"paper": "A4", "orientation": "landscape", "margins": [10, 10, 10, 10]},
//     "pageHeader": {
//       "height": 20,
//       "items": [
//         {"type": "text", "x": 0, "y": 0, "width": 100, "height": 6, "expression": "[Empresa.TX_NOME]", "font":
//         {"size": 12, "bold": true}}
//       ]
//     },
//     "groups": [{"expression": "[Clientes.TX_ESTADO]", "header": {...}, "footer": {...}}],
//     "detail": {...},
//     "subDetails": [{"pipeline": "Contatos", "masterField": "ID_CLIENTE", "detailField": "ID_CLIENTE", "detail":
//     {...}}], "summary": {...}, "pageFooter": {...}
//   }
//
// Page: paper A4, Letter or Custom (with width and height), orientation,
// margins [left, top, right, bottom]. Bands: height, growToFit,
// keepTogether, startNewPage, printWhenEmpty, columns {count, width, gap,
// startPosition}, items. Items by "type": text (expression, mask, font
// {family, size, bold, italic, underline}, align left/center/right,
// wordWrap, growToFit, elide), line and box (pen, fill, stretchWithBand), image
// (expression, or data in base64; keepAspect), barcode (expression,
// narrowBar, ratio, barHeight), pix (expression giving the "Pix Copia e
// Cola" code, font {family, size} of the lines under the QR Code).
namespace ReportSerializer {
constexpr int Version = 1;

QString toText(const ReportTemplate &report);
// Reads a stored template. Text that is not a template of a known version,
// unknown names and values of the wrong kind are refused with a message
// naming the place ("detail.items[2].font.size: ...").
bool fromText(const QString &text, ReportTemplate &report, QString *error = nullptr);
} // namespace ReportSerializer
