/*
 * Lays out the client list report in code and shows it in the viewer. The layout places its items
 * by coordinates across the page's printable width; the header and footer read the Empresa and
 * Sistema pipelines, and the detail band reads Clientes. Showing it opens a read-only client query
 * whose lifetime this call bounds, attaches the three pipelines, and leaves the company table open
 * or closed as it found it.
 */
#include "finance/RelatorioDemonstracao.h"

#include "framework/ufrmVisualizarRelatorio.h"
#include "report/DatasetPipeline.h"
#include "report/Report.h"
#include "system/udtmSistema.h"

namespace {

// Defaults used by most items: left aligned, size 9, not bold.
ReportItem Texto(int x, int y, int largura, int altura, const QString &expressao,
    ReportItem::Align alinhamento = ReportItem::Align::Left, double tamanho = 9, bool negrito = false)
{
    ReportItem item = ReportItem::makeText(x, y, largura, altura, expressao, alinhamento);
    item.font.size = tamanho;
    item.font.bold = negrito;
    return item;
}

ReportItem Linha(int y, int largura)
{
    return ReportItem::makeLine(0, y, largura);
}

} // namespace

ReportTemplate ModeloRelatorioDemonstracao()
{
    using A = ReportItem::Align;
    ReportTemplate t;
    t.pipeline = QStringLiteral("Clientes");
    // Columns start at 0, 250, 1050 and 1600; the last column and the right-aligned texts take
    // what remains of the width: with a printable width of 1900, the telephone column is 300 wide.
    const int largura = t.page.printableWidth();
    t.pageHeader = ReportBand::make(270,
        { // The company's name has the line to itself; the date goes beside the city.
            Texto(0, 0, largura, 70, QStringLiteral("[Empresa.TX_NOME]"), A::Left, 12, true),
            Texto(1400, 75, largura - 1400, 50, QStringLiteral("Format([PrintDate], 'dd/mm/yyyy')"), A::Right),
            Texto(0, 75, 1400, 50, QStringLiteral("[Empresa.TX_CIDADE] + ' ' + [Empresa.TX_ESTADO]")),
            Texto(0, 135, largura, 60, QStringLiteral("'Relação de Clientes'"), A::Center, 12, true),
            Texto(0, 210, 250, 45, QStringLiteral("'Código'"), A::Left, 9, true),
            Texto(250, 210, 800, 45, QStringLiteral("'Nome'"), A::Left, 9, true),
            Texto(1050, 210, 550, 45, QStringLiteral("'Cidade / UF'"), A::Left, 9, true),
            Texto(1600, 210, largura - 1600, 45, QStringLiteral("'Telefone'"), A::Left, 9, true),
            Linha(262, largura) });
    t.detail = ReportBand::make(50,
        { Texto(0, 5, 250, 45, QStringLiteral("[CD_CLIENTE]")), Texto(250, 5, 800, 45, QStringLiteral("[TX_NOME]")),
            Texto(1050, 5, 550, 45, QStringLiteral("[TX_CIDADE] + ' / ' + [TX_ESTADO]")),
            Texto(1600, 5, largura - 1600, 45, QStringLiteral("[TX_TELEFONE]")) });
    // A long name, city or telephone takes more lines rather than being cut.
    for (ReportItem &item : t.detail->items)
        item.wordWrap = item.growToFit = true;
    t.detail->growToFit = true;
    // Count() counts the Clientes rows; printWhenEmpty keeps the total line on an empty list as
    // well.
    t.summary = ReportBand::make(80,
        { Linha(10, largura),
            Texto(0, 25, largura, 45, QStringLiteral("'Total de clientes: ' + Count()"), A::Right, 9, true) });
    t.summary->printWhenEmpty = true;
    t.pageFooter = ReportBand::make(70,
        { Linha(5, largura),
            Texto(0, 20, 1400, 45,
                QStringLiteral("[Sistema.TX_SISTEMA] + ' ' + [Sistema.TX_MODULO] + ' - versão ' + "
                               "[Sistema.CD_VERSAO]"),
                A::Left, 8),
            Texto(1400, 20, largura - 1400, 45, QStringLiteral("'Página ' + [Page] + ' de ' + [PageCount]"), A::Right,
                8) });
    t.pageFooter->printWhenEmpty = true;
    t.pageHeader->printWhenEmpty = true;
    return t;
}

void MostrarRelatorioDemonstracao(TdtmSistema &sistema, QWidget *pai)
{
    // The local owner holds the query, so the dataset goes away when this call returns, after the
    // viewer.
    QObject dono;
    Dataset *clientes = sistema.NovoDataset(&dono, QStringLiteral("qryClientes"),
        QStringLiteral("SELECT CD_CLIENTE, TX_NOME, TX_CIDADE, TX_ESTADO, TX_TELEFONE FROM FSC_CLIENTES "
                       "ORDER BY TX_NOME"));
    clientes->setReadOnly(true);
    // A query that fails to open shows nothing, and no message is given here.
    if (!clientes->open())
        return;
    // True only when this call opened the company table, so a table the caller already had open is
    // not closed.
    const bool abriuEmpresa = !sistema.tblEmpresa->isActive() && sistema.tblEmpresa->open();
    DatasetPipeline pplClientes(*clientes, QStringLiteral("Clientes"));
    Report relatorio(NomeRelatorioDemonstracao);
    relatorio.layout() = ModeloRelatorioDemonstracao();
    relatorio.addPipeline(&pplClientes);
    relatorio.addPipeline(sistema.pplEmpresa.get());
    relatorio.addPipeline(sistema.pplSistema.get());
    MostrarRelatorio(relatorio, pai);
    if (abriuEmpresa)
        sistema.tblEmpresa->close();
}
