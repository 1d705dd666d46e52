/*
 * Builds the built-in prospect layouts from the PecasRelatorio pieces. Relacao is a landscape list
 * with one line per prospect under column headings. Ficha is a record card with Contatos and
 * Historico sub-details. Etiquetas prints mailing labels from a multi-column detail band. Each
 * layout names the pipeline its fields come from, which the printing code must supply under that
 * name.
 */
#include "relationship/ModelosPotenciais.h"

#include "relationship/PecasRelatorio.h"

using namespace PecasRelatorio;
using A = ReportItem::Align;

namespace ModelosPotenciais {

ReportTemplate Relacao()
{
    ReportTemplate t;
    t.page.orientation = ReportPage::Orientation::Landscape;
    t.pipeline = QStringLiteral("Potenciais");
    // Widths are in tenths of a millimetre and add up to 2770. Each one sizes both the heading and
    // the field below it.
    const std::vector<std::pair<int, const char *>> campos = {
        {180, "CD_POTENCIAL"}, {600, "TX_NOME"},   {550, "TX_ENDERECO"}, {330, "TX_BAIRRO"},
        {330, "TX_CIDADE"},    {100, "TX_ESTADO"}, {330, "TX_TELEFONE"}, {350, "TX_CONTATO"}};
    // titulos must match campos in count and order, because one index i walks both.
    const char *const titulos[] = {"Código", "Nome", "Endereço", "Bairro", "Cidade", "Estado", "Telefone", "Contato"};
    std::vector<std::pair<int, QString>> cabecalhos;
    std::vector<std::pair<int, QString>> linha;
    for (std::size_t i = 0; i < campos.size(); ++i) {
        cabecalhos.push_back({campos[i].first, citado(titulos[i])});
        // A field becomes a bracketed expression, e.g. "[TX_NOME]".
        linha.push_back({campos[i].first, QStringLiteral("[%1]").arg(QLatin1String(campos[i].second))});
    }
    // The heading row takes 45 below the title in the frame; detail text sits at y 5 in a 50-high
    // band.
    moldura(t, "Relação de Clientes Potenciais", colunas(0, cabecalhos, true), 45);
    t.detail = ReportBand::make(50, colunas(5, linha, false));
    return t;
}

ReportTemplate Ficha()
{
    ReportTemplate t;
    t.pipeline = QStringLiteral("Potencial");
    moldura(t, "Ficha de Cadastro de Cliente Potencial", {}, 0);
    // The width is read after moldura on the default page orientation, so it is the same width the
    // frame used.
    const int largura = t.page.printableWidth();
    // Label above value, in rows of 90.
    const struct
    {
        int x, linha, largura;
        const char *rotulo;
        const char *campo;
    } campos[] = {{0, 0, 1300, "Nome / Razão Social", "TX_NOME"}, {1300, 0, 600, "CNPJ", "TX_CNPJ"},
                  {0, 1, 1300, "Nome Fantasia", "TX_FANTASIA"},   {1300, 1, 600, "Inscrição Estadual", "TX_IE"},
                  {0, 2, 1300, "Endereço", "TX_ENDERECO"},        {1300, 2, 600, "CEP", "TX_CEP"},
                  {0, 3, 700, "Bairro", "TX_BAIRRO"},             {700, 3, 900, "Cidade", "TX_CIDADE"},
                  {1600, 3, 300, "Estado", "TX_ESTADO"},          {0, 4, 500, "Telefone", "TX_TELEFONE"},
                  {500, 4, 400, "FAX", "TX_FAX"},                 {900, 4, 400, "Celular", "TX_CELULAR"},
                  {1300, 4, 600, "E-Mail", "TX_EMAIL"},           {0, 5, 1900, "WebSite", "TX_WEBSITE"}};
    std::vector<ReportItem> itens;
    for (const auto &c : campos) {
        // For linha 3, y is 290: the caption sits at 290 and the value at 330. Both are inset 20
        // on each side, hence largura - 40.
        const int y = 20 + c.linha * 90;
        itens.push_back(rotulo(c.x + 20, y, c.largura - 40, c.rotulo));
        itens.push_back(texto(c.x + 20, y + 40, c.largura - 40, QStringLiteral("[%1]").arg(QLatin1String(c.campo))));
    }
    // A box drawn around all six rows of fields: the last value starts at 20 + 5*90 + 40 = 510.
    ReportItem caixa = ReportItem::makeLine(0, 10, largura, 560);
    caixa.kind = ReportItem::Kind::Box;
    itens.push_back(caixa);
    t.detail = ReportBand::make(600, itens);

    ReportSubDetail contatos;
    contatos.pipeline = QStringLiteral("Contatos");
    // The sub-detail title sits at y 20 in size 10 bold; its column headings follow at y 70.
    contatos.header = ReportBand::make(110, {texto(0, 20, 600, citado("Contatos"), 10, true)});
    for (ReportItem &item : colunas(70, {{650, citado("Nome")}, {400, citado("Telefone")}, {400, citado("Celular")},
                                         {450, citado("Setor / Cargo")}},
                                    true))
        contatos.header->items.push_back(item);
    // The Telefone column prints TX_COMERCIAL.
    contatos.detail = ReportBand::make(45, colunas(0, {{650, QStringLiteral("[TX_NOME]")},
                                                       {400, QStringLiteral("[TX_COMERCIAL]")},
                                                       {400, QStringLiteral("[TX_CELULAR]")},
                                                       {450, QStringLiteral("[TX_SETOR]")}},
                                                   false));
    t.subDetails.push_back(contatos);

    ReportSubDetail historico;
    historico.pipeline = QStringLiteral("Historico");
    historico.header = ReportBand::make(110, {texto(0, 20, 600, citado("Histórico"), 10, true)});
    const std::vector<std::pair<int, QString>> cabecalhos = {{250, citado("Data")},      {450, citado("Ação")},
                                                             {450, citado("Atendente")}, {350, citado("Contato")},
                                                             {400, citado("Situação")}};
    for (ReportItem &item : colunas(70, cabecalhos, true))
        historico.header->items.push_back(item);
    // The date goes through a Format expression. The five widths add up to 1900, the same as the
    // card's grid.
    std::vector<ReportItem> linha = colunas(0, {{250, QStringLiteral("Format([DT_HISTORICO], 'dd/mm/yyyy')")},
                                                {450, QStringLiteral("[TX_ACAO]")},
                                                {450, QStringLiteral("[TX_ATENDENTE]")},
                                                {350, QStringLiteral("[TX_CONTATO]")},
                                                {400, QStringLiteral("[TX_SITUACAO]")}},
                                            false);
    // The notes start under the Ação column, below the line at y 45, in size 8. They wrap and
    // grow, and the band also grows, so long notes push the next entry down.
    ReportItem observacoes = texto(250, 45, largura - 250, QStringLiteral("[TL_OBSERVACOES]"), 8);
    observacoes.wordWrap = true;
    observacoes.growToFit = true;
    linha.push_back(observacoes);
    historico.detail = ReportBand::make(95, linha);
    historico.detail.growToFit = true;
    t.subDetails.push_back(historico);
    return t;
}

ReportTemplate Etiquetas()
{
    ReportTemplate t;
    // Letter paper with 50 side margins and 120 top and bottom margins.
    t.page.paper = ReportPage::Paper::Letter;
    t.page.marginLeft = 50;
    t.page.marginRight = 50;
    t.page.marginTop = 120;
    t.page.marginBottom = 120;
    t.pipeline = QStringLiteral("Etiquetas");
    std::vector<ReportItem> linhas;
    int y = 25;
    for (const char *campo : {"TX_NOME", "TX_CONTATO", "TX_ENDERECO", "TX_LOCALIDADE", "TX_CEP"}) {
        linhas.push_back(texto(40, y, 610, QStringLiteral("[%1]").arg(QLatin1String(campo)), 8));
        y += 40;
    }
    t.detail = ReportBand::make(254, linhas);
    t.detail->columns = {3, 686, 0, 1};
    return t;
}

} // namespace ModelosPotenciais
