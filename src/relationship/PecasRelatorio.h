#pragma once

#include "framework/report/ReportTemplate.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

// Pieces of the built-in layouts of the registry prints (lengths in tenths
// of a millimetre).
namespace PecasRelatorio {

// A text item of an expression, the height following the font size.
ReportItem texto(int x, int y, int largura, const QString &expressao, double tamanho = 9, bool negrito = false,
                 ReportItem::Align alinhamento = ReportItem::Align::Left);
// A bold caption of fixed text.
ReportItem rotulo(int x, int y, int largura, const char *texto_);
// Column headings (bold) or fields of a line, side by side from the left:
// each pair is the column's width and its expression.
std::vector<ReportItem> colunas(int y, const std::vector<std::pair<int, QString>> &colunas_, bool negrito,
                                double tamanho = 8);
// The text as a quoted report expression.
QString citado(const char *texto_);
// Company name and title on top of every page, with the column headings
// given below them; print date and "Página n de m" at the bottom.
void moldura(ReportTemplate &t, const char *titulo, std::vector<ReportItem> cabecalhos, int alturaCabecalhos);

} // namespace PecasRelatorio

namespace PecasRelatorio {

// A field of a boxed record block: caption above value, in rows of 90.
struct CampoBloco
{
    int x, linha, largura;
    const char *rotulo;
    const char *campo; // a column, or an expression when it holds "[" or "'"
};

// The record's fields in a box as wide as the page.
ReportBand bloco(const ReportTemplate &t, const std::vector<CampoBloco> &campos);
// "Contatos" of the record: "Nome", "Telefone", "Celular", "Setor / Cargo"
// (pipeline "Contatos").
ReportSubDetail contatos();
// "Histórico" of the record: "Data", "Ação", "Atendente", "Contato",
// "Situação" and the remarks below (pipeline "Historico").
ReportSubDetail historico(const ReportTemplate &t);

} // namespace PecasRelatorio
