#pragma once

#include "report/ReportItem.h"

#include <QString>
#include <vector>

// The pieces the built-in collection layouts are drawn with: framed fields
// with a small caption over their value, texts, rules and the slip's
// barcode. Positions and sizes in tenths of a millimetre.
namespace PecasCobranca {

using Itens = std::vector<ReportItem>;

// A literal text as a report expression ('...').
QString citado(const QString &texto);
// A text item of the given size in points. The places of a printed form do
// not grow: a value longer than its place ends in "…" at its edge.
ReportItem texto(int x, int y, int largura, const QString &expressao, double tamanho = 8, bool negrito = false,
    ReportItem::Align alinhamento = ReportItem::Align::Left);
ReportItem rotulo(int x, int y, int largura, const QString &texto, double tamanho = 6);
ReportItem caixa(int x, int y, int largura, int altura);
ReportItem linha(int x, int y, int largura);
// A framed field: the caption in small letters on top, the value under it.
void campo(Itens &itens, int x, int y, int largura, int altura, const QString &legenda, const QString &valor,
    ReportItem::Align alinhamento = ReportItem::Align::Left, double tamanho = 8);
// The slip's interleaved 2 of 5 symbol of [TX_CODIGO_BARRAS]: narrow bar
// 0.267 mm, wide 3 times that, bars 13.494 mm high (about 108 mm wide).
ReportItem codigoBarras(int x, int y);
// A dashed cut line across the band, with its caption on the right.
void corte(Itens &itens, int y, int largura, const QString &legenda);

// Money "1.234,56" of a field.
QString valor(const char *campo);
// A date field "dd/mm/yyyy".
QString data(const char *campo);

} // namespace PecasCobranca
