#pragma once

#include "framework/report/ReportTemplate.h"

#include <QString>

#include <utility>
#include <vector>

// The pieces the built-in layouts of the relationship prints share: texts,
// rows of columns and the frame of company name, title, print date and page.
// Positions and sizes in tenths of a millimetre.
namespace PecasRelatorio {

ReportItem texto(int x, int y, int largura, const QString &expressao, double tamanho = 9, bool negrito = false,
                 ReportItem::Align alinhamento = ReportItem::Align::Left);
// A bold caption.
ReportItem rotulo(int x, int y, int largura, const char *texto);
// Column headings (bold) or fields of a line, side by side from the left:
// each pair is the column's width and its expression.
std::vector<ReportItem> colunas(int y, const std::vector<std::pair<int, QString>> &colunas, bool negrito,
                                double tamanho = 8);
// A literal text as an expression ('...').
QString citado(const QString &texto);
QString citado(const char *texto);
// Company name and title on top of every page, the headings given below
// them and a rule; print date and page at the bottom.
void moldura(ReportTemplate &t, const QString &titulo, std::vector<ReportItem> cabecalhos, int alturaCabecalhos);

} // namespace PecasRelatorio
