/*
 * Builds the client report layouts out of the shared pieces of PecasRelatorio: a landscape list,
 * two single-client sheets that share one header block, and a full sheet with reference and sales
 * tables. Every child table comes from one helper that gives it a titled header, printed even
 * without rows, and one detail line per row. The sheet layouts push those tables as sub-details in
 * the order they print. The columns of each sheet table add up to 1900, the width of the header
 * block rows, so tables line up with the block above them.
 */
#include "relationship/impressao/ModelosClientes.h"

#include "report/PecasRelatorio.h"

using namespace PecasRelatorio;

namespace {

// Money mask pasted straight into Format() expressions: thousands separator, two decimals and an
// explicit minus sign for negatives, already quoted for the expression text.
const QString Valor = QStringLiteral("'#,0.00;-#,0.00'");

// A titled table of a child pipeline: title, bold headings, one line per
// row.
ReportSubDetail tabela(const char *pipeline, const char *titulo, const std::vector<std::pair<int, QString>> &titulos,
    const std::vector<std::pair<int, QString>> &valores)
{
    ReportSubDetail s;
    s.pipeline = QLatin1String(pipeline);
    s.header = ReportBand::make(110, { texto(0, 20, 1200, citado(titulo), 10, true) });
    s.header->printWhenEmpty = true; // the section shows even without rows
    // Headings go at 70 inside the same 110-high band as the title, so title and headings always
    // print together.
    for (ReportItem &item : colunas(70, titulos, true))
        s.header->items.push_back(item);
    // The caller passes value widths equal to the heading widths, so each value sits under its
    // heading; the detail line is 45 high.
    s.detail = linhaQueCresce(45, colunas(0, valores, false));
    return s;
}

// The header block of the one-client sheets.
ReportBand blocoCliente(const ReportTemplate &t)
{
    // Each entry gives x position, row, width, label and field or expression; the document and
    // registration entries depend on TP_CLIENTE, and row 6 reads the name from the "Empresa"
    // pipeline rather than from the client.
    return bloco(t,
        { { 0, 0, 1300, "Nome / Razão Social", "TX_NOME" }, documento("TP_CLIENTE", 1300, 0, 600),
            { 0, 1, 1300, "Nome Fantasia", "TX_FANTASIA" }, inscricao("TP_CLIENTE", 1300, 1, 600),
            { 0, 2, 1300, "Endereço", "TX_ENDERECO_COMPLETO" }, { 1300, 2, 600, "CEP", "TX_CEP" },
            { 0, 3, 700, "Bairro", "TX_BAIRRO" }, { 700, 3, 900, "Cidade", "TX_CIDADE" },
            { 1600, 3, 300, "Estado", "TX_ESTADO" }, { 0, 4, 500, "Telefone", "TX_TELEFONE" },
            { 500, 4, 400, "FAX", "TX_FAX" }, { 900, 4, 400, "Celular", "TX_CELULAR" },
            { 1300, 4, 600, "E-Mail", "TX_EMAIL" }, { 0, 5, 1300, "WebSite", "TX_WEBSITE" },
            { 1300, 5, 600, "Data Nascimento", data("DT_NASCIMENTO") },
            { 0, 6, 1900, "Empresa", "[Empresa.TX_NOME]" } });
}

// Shared start of both single-client sheets: the "Cliente" pipeline, the frame with its title, and
// the client block as detail.
ReportTemplate fichaUmCliente(const char *titulo)
{
    ReportTemplate t;
    t.pipeline = QStringLiteral("Cliente");
    // No column headings and a heading height of 0, since a sheet shows one record as a block and
    // not as columns.
    moldura(t, titulo, {}, 0);
    t.detail = blocoCliente(t);
    return t;
}

} // namespace

namespace ModelosClientes {

ReportTemplate Relacao()
{
    ReportTemplate t;
    // Landscape because the first line alone holds six columns adding up to 2550.
    t.page.orientation = ReportPage::Orientation::Landscape;
    t.pipeline = QStringLiteral("Clientes");
    const std::vector<std::pair<int, QString>> titulos1 = { { 200, citado("Código") }, { 700, citado("Nome") },
        { 700, citado("Endereço") }, { 400, citado("Bairro") }, { 400, citado("Cidade") }, { 150, citado("Estado") } };
    // The blank first column, as wide as the code, makes phone, contact and e-mail start under the
    // name.
    const std::vector<std::pair<int, QString>> titulos2
        = { { 200, QString() }, { 700, citado("Telefone") }, { 700, citado("Contato") }, { 900, citado("E-Mail") } };
    // Two heading lines, at 0 and at 40, are merged into one list for the frame, whose heading
    // band is 85 high.
    std::vector<ReportItem> cabecalhos = colunas(0, titulos1, true);
    for (ReportItem &item : colunas(40, titulos2, true))
        cabecalhos.push_back(item);
    moldura(t, "Relação de Clientes", cabecalhos, 85);
    // The values repeat the heading layout, with the first line at 5 and the second at 45.
    Itens itens = colunas(5,
        { { 200, coluna("CD_CLIENTE") }, { 700, coluna("TX_NOME") }, { 700, coluna("TX_ENDERECO_COMPLETO") },
            { 400, coluna("TX_BAIRRO") }, { 400, coluna("TX_CIDADE") }, { 150, coluna("TX_ESTADO") } },
        false);
    for (ReportItem &item : colunas(45,
             { { 200, QString() }, { 700, coluna("TX_TELEFONE") }, { 700, coluna("TX_CONTATO") },
                 { 900, coluna("TX_EMAIL") } },
             false))
        itens.push_back(item);
    // A separator at 92, spanning the page's printable width so it follows the landscape
    // orientation, inside the 95-high detail band.
    itens.push_back(linha(0, 92, t.page.printableWidth()));
    t.detail = linhaQueCresce(95, itens);
    return t;
}

ReportTemplate FichaCadastral()
{
    ReportTemplate t = fichaUmCliente("Ficha Cadastral de Cliente");
    // Contacts print before the history rows.
    t.subDetails.push_back(contatos());
    t.subDetails.push_back(historico(t));
    return t;
}

ReportTemplate FichaFinanceira()
{
    ReportTemplate t = fichaUmCliente("Ficha Financeira de Cliente");
    t.subDetails.push_back(tabela("Recebimentos", "Recebimentos",
        { { 250, citado("Documento") }, { 220, citado("Data") }, { 250, citado("Valor") },
            { 220, citado("Vencimento") }, { 220, citado("Pgto") }, { 150, citado("Atraso") },
            { 590, citado("Descrição") } },
        { { 250, coluna("CD_DEBITO") }, { 220, data("DT_EMISSAO") },
            { 250, QStringLiteral("Format([VL_DOCUMENTO], %1)").arg(Valor) }, { 220, data("DT_VENCIMENTO") },
            { 220, data("DT_RECEBIMENTO") }, { 150, coluna("NR_DIAS_ATRASO") }, { 590, coluna("TX_DESCRICAO") } }));
    return t;
}

ReportTemplate Ficha()
{
    ReportTemplate t;
    t.pipeline = QStringLiteral("Cliente");
    moldura(t, "Ficha de Clientes", {}, 0);
    t.detail = bloco(t,
        { { 0, 0, 1300, "Nome / Razão Social", "TX_NOME" }, { 1300, 0, 600, "CPF", "TX_CPF" },
            { 0, 1, 1300, "Nome Fantasia", "TX_FANTASIA" }, { 1300, 1, 600, "RG", "TX_CI" },
            { 0, 2, 1900, "Filiação", "[TX_PAI_NOME] + ' / ' + [TX_MAE_NOME]" },
            { 0, 3, 1300, "Endereço", "TX_ENDERECO_COMPLETO" }, { 1300, 3, 600, "CEP", "TX_CEP" },
            { 0, 4, 700, "Bairro", "TX_BAIRRO" }, { 700, 4, 900, "Cidade", "TX_CIDADE" },
            { 1600, 4, 300, "Estado", "TX_ESTADO" }, { 0, 5, 500, "Telefone", "TX_TELEFONE" },
            { 500, 5, 400, "Celular", "TX_CELULAR" }, { 900, 5, 500, "Data Nascimento", data("DT_NASCIMENTO") },
            { 1400, 5, 500, "Última Compra", data("DT_COMPRA") }, { 0, 6, 1900, "E-Mail", "TX_EMAIL" } });
    t.subDetails.push_back(tabela("Comerciais", "Referências Comerciais",
        { { 450, citado("Empresa") }, { 350, citado("Contato") }, { 200, citado("Desde") },
            { 250, citado("Frequencia") }, { 250, citado("Média") }, { 400, citado("Observações") } },
        { { 450, coluna("TX_EMPRESA") }, { 350, coluna("TX_CONTATO") }, { 200, coluna("TX_DESDE") },
            { 250, coluna("TX_FREQUENCIA") }, { 250, coluna("TX_MEDIA") }, { 400, coluna("TX_OBSERVACOES") } }));
    t.subDetails.push_back(tabela("Bancos", "Referências Bancárias",
        { { 600, citado("Banco") }, { 250, citado("Desde") }, { 200, citado("Cheque") },
            { 850, citado("Observações") } },
        { { 600, coluna("TX_BANCO") }, { 250, coluna("TX_DESDE") }, { 200, coluna("TP_CHEQUE") },
            { 850, coluna("TX_OBSERVACOES") } }));
    // Kept in a variable, unlike the other tables, so a totals footer can be attached before it is
    // added.
    ReportSubDetail movimento = tabela("Movimento", "Movimento Financeiro",
        { { 220, citado("Data Venda") }, { 250, citado("Valor") }, { 150, citado("Quant.") }, { 250, citado("Forma") },
            { 250, citado("Prazo") }, { 250, citado("Loja") }, { 530, citado("Observações") } },
        { { 220, QStringLiteral("Format([DT_VENDA], 'dd/mm/yy')") },
            { 250, QStringLiteral("Format([VL_VENDA], %1)").arg(Valor) }, { 150, coluna("NR_QUANTIDADE") },
            { 250, coluna("TX_FORMA") }, { 250, coluna("TX_PRAZO") }, { 250, coluna("TX_PONTOVENDA") },
            { 530, coluna("TX_OBSERVACOES") } });
    // Totals of sale value and quantity over the movement rows, with widths 220, 250 and 150
    // matching the first three columns so each sum sits under its column.
    movimento.footer = ReportBand::make(60,
        colunas(10,
            { { 220, citado("Total") }, { 250, QStringLiteral("Format(Sum([VL_VENDA]), %1)").arg(Valor) },
                { 150, QStringLiteral("Format(Sum([NR_QUANTIDADE]), '#,0;-#,0')") } },
            true));
    // Inserted at the front so the 1900-wide rule prints above the totals, at 5.
    movimento.footer->items.insert(movimento.footer->items.begin(), linha(0, 5, 1900));
    t.subDetails.push_back(movimento);
    return t;
}

} // namespace ModelosClientes
