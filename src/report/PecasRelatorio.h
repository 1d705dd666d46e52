#pragma once

#include "report/ReportTemplate.h"

#include <QString>

#include <algorithm>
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
std::vector<ReportItem> colunas(
    int y, const std::vector<std::pair<int, QString>> &colunas, bool negrito, double tamanho = 8);
// A band of a line of fields whose values, when wider than their column,
// go on in more lines: the band grows with them instead of cutting them.
ReportBand linhaQueCresce(int altura, std::vector<ReportItem> itens);
// A literal text as an expression ('...').
QString citado(const QString &texto);
QString citado(const char *texto);
// Company name and title on top of every page, the headings given below
// them and a rule; print date and page at the bottom.
void moldura(ReportTemplate &t, const QString &titulo, std::vector<ReportItem> cabecalhos, int alturaCabecalhos);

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

} // namespace PecasRelatorio
