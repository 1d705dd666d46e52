#pragma once

#include "report/ReportTemplate.h"

#include <QString>

#include <utility>
#include <vector>

// The one kit every built-in layout is drawn with: expressions of columns,
// money and dates; texts, rules, boxes and images; the rows of columns and
// the frame of a list; the boxed record block of a sheet; the framed fields,
// dashed rules and barcode of the printed forms. Positions and sizes in
// tenths of a millimetre.
namespace PecasRelatorio {

using Itens = std::vector<ReportItem>;

// --- Expressions

// A literal text as an expression ('...').
QString citado(const QString &texto);
QString citado(const char *texto);
// The value of a column ("[TX_NOME]").
QString coluna(const char *nome);
// Money "1.234,56" of a column; the same, blank when zero.
QString valor(const char *coluna);
QString valorOuBranco(const char *coluna);
// A date column "dd/mm/yyyy".
QString data(const char *coluna);
// "Página 1 de 3".
inline const QString PaginaDeTotal = QStringLiteral("'Página ' + [Page] + ' de ' + [PageCount]");

// --- Items

// A text of a list or sheet, as high as its letters (half a millimetre a
// point).
ReportItem texto(int x, int y, int largura, const QString &expressao, double tamanho = 9, bool negrito = false,
    ReportItem::Align alinhamento = ReportItem::Align::Left);
// A place of a printed form, of the given size in points. The places of a
// form do not grow: a value longer than its place ends in "…" at its edge.
ReportItem textoFixo(int x, int y, int largura, const QString &expressao, double tamanho = 8, bool negrito = false,
    ReportItem::Align alinhamento = ReportItem::Align::Left);
// A bold caption of 8 points.
ReportItem rotulo(int x, int y, int largura, const char *texto);
// The small caption of a printed form's place (see textoFixo).
ReportItem legenda(int x, int y, int largura, const QString &texto, double tamanho = 6);
// The text item given, taking more lines for a longer value: the band and
// the items below it move down.
ReportItem queCresce(ReportItem item);
ReportItem linha(int x, int y, int largura);
ReportItem vertical(int x, int y, int altura);
ReportItem caixa(int x, int y, int largura, int altura);
ReportItem imagem(int x, int y, int largura, int altura, const QString &expressao);

// --- Lists and sheets

// Column headings (bold) or fields of a line, side by side from the left:
// each pair is the column's width and its expression.
Itens colunas(int y, const std::vector<std::pair<int, QString>> &colunas, bool negrito, double tamanho = 8);
// A band of a line of fields whose values, when wider than their column,
// go on in more lines: the band grows with them instead of cutting them.
ReportBand linhaQueCresce(int altura, Itens itens);
// Company name and title on top of every page, the headings given below
// them and a rule; print date and page at the bottom.
void moldura(ReportTemplate &t, const QString &titulo, Itens cabecalhos, int alturaCabecalhos);

// A field of a boxed record block: caption above value, in rows of 90.
struct CampoBloco
{
    int x, linha, largura;
    QString rotulo; // a caption, or an expression when it holds "[" or "'"
    QString campo; // a column, or an expression when it holds "[" or "'"
};

// The record's tax number and the registration beside it, by its kind in
// the column `tipo`: CPF and RG (TX_CPF, TX_CI) of a person ('F'), CNPJ and
// "Inscrição Estadual" (TX_CNPJ, TX_IE) of a company or of a record of no
// kind. Each row of a print is told apart by its own kind.
CampoBloco documento(const char *tipo, int x, int linha, int largura);
CampoBloco inscricao(const char *tipo, int x, int linha, int largura);

// The record's fields in a box as wide as the page; a value longer than its
// field takes more lines, and the rows below it and the box grow with it.
ReportBand bloco(const ReportTemplate &t, const std::vector<CampoBloco> &campos);
// "Contatos" of the record: "Nome", "Telefone", "Celular", "Setor / Cargo"
// (pipeline "Contatos").
ReportSubDetail contatos();
// "Histórico" of the record: "Data", "Ação", "Atendente", "Contato",
// "Situação" and the remarks below (pipeline "Historico").
ReportSubDetail historico(const ReportTemplate &t);

// --- Printed forms

// A framed field: the caption in small letters on top, the value under it.
void campo(Itens &itens, int x, int y, int largura, int altura, const QString &titulo, const QString &valor,
    ReportItem::Align alinhamento = ReportItem::Align::Left, double tamanho = 8);
// A dashed rule from (x, y), `comprimento` long, across or down.
void tracejado(Itens &itens, int x, int y, int comprimento, Qt::Orientation sentido = Qt::Horizontal);
// A dashed cut line across the band, with its caption on the right.
void corte(Itens &itens, int y, int largura, const QString &titulo);
// The slip's interleaved 2 of 5 symbol of [TX_CODIGO_BARRAS]: narrow bar
// 0.267 mm, wide 3 times that, bars 13.494 mm high (about 108 mm wide).
ReportItem codigoBarras(int x, int y);
// The document's Pix of [TX_PIX]: a QR Code `lado` wide (at least 25 mm)
// with "Pix Copia e Cola" and the code in 5 points under it, as many lines
// as `altura` leaves; nothing prints for a row without a code.
ReportItem pix(int x, int y, int lado, int altura);

} // namespace PecasRelatorio
