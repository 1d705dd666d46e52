/*
 * Builds the prospect layouts: a landscape list whose headings and values come from one table of
 * widths and fields, a record sheet with contact and history sub-reports, and the labels, which
 * are taken unchanged from EtiquetasMalaDireta.
 */
#include "relationship/impressao/ModelosPotenciais.h"

#include "relationship/impressao/EtiquetasMalaDireta.h"
#include "report/PecasRelatorio.h"

using namespace PecasRelatorio;
using A = ReportItem::Align;

namespace ModelosPotenciais {

ReportTemplate Relacao()
{
    ReportTemplate t;
    t.page.orientation = ReportPage::Orientation::Landscape;
    t.pipeline = QStringLiteral("Potenciais");
    // The eight widths add up to 2770, hence the landscape page.
    const std::vector<std::pair<int, const char *>> campos
        = { { 180, "CD_POTENCIAL" }, { 600, "TX_NOME" }, { 500, "TX_ENDERECO" }, { 330, "TX_BAIRRO" },
              { 330, "TX_CIDADE" }, { 150, "TX_ESTADO" }, { 330, "TX_TELEFONE" }, { 350, "TX_CONTATO" } };
    // Parallel to campos by index, so each field added there needs its title here.
    const char *const titulos[] = { "Código", "Nome", "Endereço", "Bairro", "Cidade", "Estado", "Telefone", "Contato" };
    std::vector<std::pair<int, QString>> cabecalhos;
    std::vector<std::pair<int, QString>> linha;
    for (std::size_t i = 0; i < campos.size(); ++i) {
        cabecalhos.push_back({ campos[i].first, citado(titulos[i]) });
        linha.push_back({ campos[i].first, coluna(campos[i].second) });
    }
    // Headings sit in a 45-high band, and the values sit at 5 in a 50-high line.
    moldura(t, "Relação de Clientes Potenciais", colunas(0, cabecalhos, true), 45);
    t.detail = linhaQueCresce(50, colunas(5, linha, false));
    return t;
}

ReportTemplate Ficha()
{
    ReportTemplate t;
    t.pipeline = QStringLiteral("Potencial");
    moldura(t, "Ficha de Cadastro de Cliente Potencial", {}, 0);
    // Label above value, in rows of 90.
    t.detail = bloco(t,
        { { 0, 0, 1300, "Nome / Razão Social", "TX_NOME" }, documento("TP_POTENCIAL", 1300, 0, 600),
            { 0, 1, 1300, "Nome Fantasia", "TX_FANTASIA" }, inscricao("TP_POTENCIAL", 1300, 1, 600),
            { 0, 2, 1300, "Endereço", "TX_ENDERECO" }, { 1300, 2, 600, "CEP", "TX_CEP" },
            { 0, 3, 700, "Bairro", "TX_BAIRRO" }, { 700, 3, 900, "Cidade", "TX_CIDADE" },
            { 1600, 3, 300, "Estado", "TX_ESTADO" }, { 0, 4, 500, "Telefone", "TX_TELEFONE" },
            { 500, 4, 400, "FAX", "TX_FAX" }, { 900, 4, 400, "Celular", "TX_CELULAR" },
            { 1300, 4, 600, "E-Mail", "TX_EMAIL" }, { 0, 5, 1900, "WebSite", "TX_WEBSITE" } });
    // Contacts print before the history rows.
    t.subDetails.push_back(contatos());
    t.subDetails.push_back(historico(t));
    return t;
}

ReportTemplate Etiquetas()
{
    return EtiquetasMalaDireta::Modelo();
}

} // namespace ModelosPotenciais
