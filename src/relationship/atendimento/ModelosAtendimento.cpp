/*
 * Builds the two attendance report layouts in code from PecasRelatorio helpers, reading the
 * "Atendimento" pipeline. cabecalho frames the title, the filter and period lines and any column
 * headings; total makes the band with "Total" and a row count used by group footers and the
 * summary. Sintetico nests action, situation and attendant groups and prints one counted line per
 * attendant group, so it needs rows in that order; Analitico has one action group with its own
 * heading band and prints every row as detail.
 */
#include "relationship/atendimento/ModelosAtendimento.h"

#include "relationship/atendimento/TipoAtendimento.h"
#include "report/PecasRelatorio.h"

using namespace PecasRelatorio;
using A = ReportItem::Align;

namespace {

// Used as a field text so the report counts the rows of the band where it is placed.
const QString Contagem = QStringLiteral("Count()");

// Title, the filters and the period under it, then the column headings.
void cabecalho(ReportTemplate &t, const TipoAtendimento &tipo, std::vector<ReportItem> titulos)
{
    const int largura = t.page.printableWidth();
    std::vector<ReportItem> itens { texto(0, 0, largura, QStringLiteral("[Filtro.TX_TITULO]"), 9, false, A::Center),
        texto(0, 50, largura, QStringLiteral("[Filtro.TX_PERIODO]"), 9, false, A::Center) };
    // With headings the band is 150 tall and they are moved 105 down, below the filter line at 0
    // and the period line at 50; without them it is 100.
    const int altura = titulos.empty() ? 100 : 150;
    for (ReportItem &item : titulos) {
        item.y += 105;
        itens.push_back(item);
    }
    moldura(t, tipo.tituloRelatorio, itens, altura);
}

// "Total" and the count of the band's rows, under a rule.
ReportBand total(int largura, double tamanho)
{
    // A 900-wide rule at the right edge, "Total" under it and the count right-aligned in the last
    // 400.
    ReportBand banda = ReportBand::make(70,
        { linha(largura - 900, 5, 900), texto(largura - 900, 15, 500, citado("Total"), tamanho, true),
            texto(largura - 400, 15, 400, Contagem, tamanho, true, A::Right) });
    // Printed even when its group has no rows, so a total still appears.
    banda.printWhenEmpty = true;
    return banda;
}

} // namespace

namespace ModelosAtendimento {

ReportTemplate Sintetico(const TipoAtendimento &tipo)
{
    ReportTemplate t;
    t.pipeline = QStringLiteral("Atendimento");
    const int largura = t.page.printableWidth();
    // The count column takes what is left after the three columns, 600 + 500 + 500 = 1600.
    const int ocorrencias = largura - 1600;
    std::vector<ReportItem> titulos
        = colunas(0, { { 600, citado("Ação") }, { 500, citado("Situação") }, { 500, citado("Atendente") } }, true);
    titulos.push_back(texto(1600, 0, ocorrencias, citado("Ocorrências"), 8, true, A::Right));
    cabecalho(t, tipo, titulos);

    std::vector<ReportItem> linha = colunas(0,
        { { 600, QStringLiteral("[TX_ACAO]") }, { 500, QStringLiteral("[TX_SITUACAO]") },
            { 500, QStringLiteral("[TX_ATENDENTE]") } },
        false);
    linha.push_back(texto(1600, 0, ocorrencias, Contagem, 8, false, A::Right));
    // The action footer gives the total per action; the situation group only breaks, and the
    // attendant footer carries the counted line.
    ReportGroup acao { QStringLiteral("[TX_ACAO]"), std::nullopt, total(largura, 8) };
    ReportGroup situacao { QStringLiteral("[TX_SITUACAO]"), std::nullopt, std::nullopt };
    ReportGroup atendente { QStringLiteral("[TX_ATENDENTE]"), std::nullopt, linhaQueCresce(45, linha) };
    t.groups = { acao, situacao, atendente };
    // The overall total uses size 9 against 8 in the action footers.
    t.summary = total(largura, 9);
    return t;
}

ReportTemplate Analitico(const TipoAtendimento &tipo)
{
    ReportTemplate t;
    t.pipeline = QStringLiteral("Atendimento");
    const int largura = t.page.printableWidth();
    cabecalho(t, tipo, {});
    // The third column takes what remains after 450 + 450 + 250 = 1150.
    const std::vector<std::pair<int, QString>> titulos = { { 450, citado("Situação") }, { 450, citado("Atendente") },
        { largura - 1150, citado("Cliente") }, { 250, citado("Data") } };
    // The action heading band holds the action's name at 10 and its column headings placed at 60,
    // within 110.
    ReportBand inicio = ReportBand::make(110, { texto(0, 10, largura, QStringLiteral("[TX_ACAO]"), 10, true) });
    for (ReportItem &item : colunas(60, titulos, true))
        inicio.items.push_back(item);
    ReportGroup acao { QStringLiteral("[TX_ACAO]"), inicio, total(largura, 8) };
    // Keeps the action heading with what follows it.
    acao.header->keepTogether = true;
    t.groups = { acao };
    // Each row prints situation, attendant, the record name under the kind's alias and the history
    // date.
    t.detail = linhaQueCresce(45,
        colunas(0,
            { { 450, QStringLiteral("[TX_SITUACAO]") }, { 450, QStringLiteral("[TX_ATENDENTE]") },
                { largura - 1150, QStringLiteral("[%1]").arg(tipo.aliasNome) }, { 250, data("DT_HISTORICO") } },
            false));
    t.summary = total(largura, 9);
    return t;
}

} // namespace ModelosAtendimento
