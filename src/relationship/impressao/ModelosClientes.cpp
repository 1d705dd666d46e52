#include "relationship/impressao/ModelosClientes.h"

#include "report/PecasRelatorio.h"

using namespace PecasRelatorio;

namespace {

const QString Valor = QStringLiteral("'#,0.00;-#,0.00'");

QString campo(const char *coluna)
{
    return QStringLiteral("[%1]").arg(QLatin1String(coluna));
}

// A titled table of a child pipeline: title, bold headings, one line per
// row.
ReportSubDetail tabela(const char *pipeline, const char *titulo, const std::vector<std::pair<int, QString>> &titulos,
    const std::vector<std::pair<int, QString>> &linha)
{
    ReportSubDetail s;
    s.pipeline = QLatin1String(pipeline);
    s.header = ReportBand::make(110, { texto(0, 20, 1200, citado(titulo), 10, true) });
    s.header->printWhenEmpty = true; // the section shows even without rows
    for (ReportItem &item : colunas(70, titulos, true))
        s.header->items.push_back(item);
    s.detail = linhaQueCresce(45, colunas(0, linha, false));
    return s;
}

// The header block of the one-client sheets.
ReportBand blocoCliente(const ReportTemplate &t)
{
    return bloco(t,
        { { 0, 0, 1300, "Nome / Razão Social", "TX_NOME" }, documento("TP_CLIENTE", 1300, 0, 600),
            { 0, 1, 1300, "Nome Fantasia", "TX_FANTASIA" }, inscricao("TP_CLIENTE", 1300, 1, 600),
            { 0, 2, 1300, "Endereço", "TX_ENDERECO_COMPLETO" }, { 1300, 2, 600, "CEP", "TX_CEP" },
            { 0, 3, 700, "Bairro", "TX_BAIRRO" }, { 700, 3, 900, "Cidade", "TX_CIDADE" },
            { 1600, 3, 300, "Estado", "TX_ESTADO" }, { 0, 4, 500, "Telefone", "TX_TELEFONE" },
            { 500, 4, 400, "FAX", "TX_FAX" }, { 900, 4, 400, "Celular", "TX_CELULAR" },
            { 1300, 4, 600, "E-Mail", "TX_EMAIL" }, { 0, 5, 1300, "WebSite", "TX_WEBSITE" },
            { 1300, 5, 600, "Data Nascimento", "Format([DT_NASCIMENTO], 'dd/mm/yyyy')" },
            { 0, 6, 1900, "Empresa", "[Empresa.TX_NOME]" } });
}

ReportTemplate fichaUmCliente(const char *titulo)
{
    ReportTemplate t;
    t.pipeline = QStringLiteral("Cliente");
    moldura(t, titulo, {}, 0);
    t.detail = blocoCliente(t);
    return t;
}

} // namespace

namespace ModelosClientes {

ReportTemplate Relacao()
{
    ReportTemplate t;
    t.page.orientation = ReportPage::Orientation::Landscape;
    t.pipeline = QStringLiteral("Clientes");
    const std::vector<std::pair<int, QString>> titulos1 = { { 200, citado("Código") }, { 700, citado("Nome") },
        { 700, citado("Endereço") }, { 400, citado("Bairro") }, { 400, citado("Cidade") }, { 150, citado("Estado") } };
    const std::vector<std::pair<int, QString>> titulos2
        = { { 200, QString() }, { 700, citado("Telefone") }, { 700, citado("Contato") }, { 900, citado("E-Mail") } };
    std::vector<ReportItem> cabecalhos = colunas(0, titulos1, true);
    for (ReportItem &item : colunas(40, titulos2, true))
        cabecalhos.push_back(item);
    moldura(t, "Relação de Clientes", cabecalhos, 85);
    std::vector<ReportItem> linha = colunas(5,
        { { 200, campo("CD_CLIENTE") }, { 700, campo("TX_NOME") }, { 700, campo("TX_ENDERECO_COMPLETO") },
            { 400, campo("TX_BAIRRO") }, { 400, campo("TX_CIDADE") }, { 150, campo("TX_ESTADO") } },
        false);
    for (ReportItem &item : colunas(45,
             { { 200, QString() }, { 700, campo("TX_TELEFONE") }, { 700, campo("TX_CONTATO") },
                 { 900, campo("TX_EMAIL") } },
             false))
        linha.push_back(item);
    linha.push_back(ReportItem::makeLine(0, 92, t.page.printableWidth()));
    t.detail = linhaQueCresce(95, linha);
    return t;
}

ReportTemplate FichaCadastral()
{
    ReportTemplate t = fichaUmCliente("Ficha Cadastral de Cliente");
    t.subDetails.push_back(contatos());
    t.subDetails.push_back(historico(t));
    return t;
}

ReportTemplate FichaFinanceira()
{
    ReportTemplate t = fichaUmCliente("Ficha Financeira de Cliente");
    const auto data
        = [](const char *coluna) { return QStringLiteral("Format([%1], 'dd/mm/yyyy')").arg(QLatin1String(coluna)); };
    t.subDetails.push_back(tabela("Recebimentos", "Recebimentos",
        { { 250, citado("Documento") }, { 220, citado("Data") }, { 250, citado("Valor") },
            { 220, citado("Vencimento") }, { 220, citado("Pgto") }, { 150, citado("Atraso") },
            { 590, citado("Descrição") } },
        { { 250, campo("CD_DEBITO") }, { 220, data("DT_EMISSAO") },
            { 250, QStringLiteral("Format([VL_DOCUMENTO], %1)").arg(Valor) }, { 220, data("DT_VENCIMENTO") },
            { 220, data("DT_RECEBIMENTO") }, { 150, campo("NR_DIAS_ATRASO") }, { 590, campo("TX_DESCRICAO") } }));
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
            { 500, 5, 400, "Celular", "TX_CELULAR" },
            { 900, 5, 500, "Data Nascimento", "Format([DT_NASCIMENTO], 'dd/mm/yyyy')" },
            { 1400, 5, 500, "Última Compra", "Format([DT_COMPRA], 'dd/mm/yyyy')" },
            { 0, 6, 1900, "E-Mail", "TX_EMAIL" } });
    t.subDetails.push_back(tabela("Comerciais", "Referências Comerciais",
        { { 450, citado("Empresa") }, { 350, citado("Contato") }, { 200, citado("Desde") },
            { 250, citado("Frequencia") }, { 250, citado("Média") }, { 400, citado("Observações") } },
        { { 450, campo("TX_EMPRESA") }, { 350, campo("TX_CONTATO") }, { 200, campo("TX_DESDE") },
            { 250, campo("TX_FREQUENCIA") }, { 250, campo("TX_MEDIA") }, { 400, campo("TX_OBSERVACOES") } }));
    t.subDetails.push_back(tabela("Bancos", "Referências Bancárias",
        { { 600, citado("Banco") }, { 250, citado("Desde") }, { 200, citado("Cheque") },
            { 850, citado("Observações") } },
        { { 600, campo("TX_BANCO") }, { 250, campo("TX_DESDE") }, { 200, campo("TP_CHEQUE") },
            { 850, campo("TX_OBSERVACOES") } }));
    ReportSubDetail movimento = tabela("Movimento", "Movimento Financeiro",
        { { 220, citado("Data Venda") }, { 250, citado("Valor") }, { 150, citado("Quant.") }, { 250, citado("Forma") },
            { 250, citado("Prazo") }, { 250, citado("Loja") }, { 530, citado("Observações") } },
        { { 220, QStringLiteral("Format([DT_VENDA], 'dd/mm/yy')") },
            { 250, QStringLiteral("Format([VL_VENDA], %1)").arg(Valor) }, { 150, campo("NR_QUANTIDADE") },
            { 250, campo("TX_FORMA") }, { 250, campo("TX_PRAZO") }, { 250, campo("TX_PONTOVENDA") },
            { 530, campo("TX_OBSERVACOES") } });
    movimento.footer = ReportBand::make(60,
        colunas(10,
            { { 220, citado("Total") }, { 250, QStringLiteral("Format(Sum([VL_VENDA]), %1)").arg(Valor) },
                { 150, QStringLiteral("Format(Sum([NR_QUANTIDADE]), '#,0;-#,0')") } },
            true));
    movimento.footer->items.insert(movimento.footer->items.begin(), ReportItem::makeLine(0, 5, 1900));
    t.subDetails.push_back(movimento);
    return t;
}

} // namespace ModelosClientes
