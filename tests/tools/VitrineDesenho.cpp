// Shows the report designer on the client list over a few clients and
// saves pictures of the sheet and of the preview: vitrine_desenho <folder>.
// Run it under a display (Xvfb and a window manager, see the README); the
// database is a temporary one. With VITRINE_ESPERAR set it stays open
// instead, on the sheet or, with VITRINE_PREVIA, on the preview.
#include "data/Dataset.h"
#include "designer/ReportDataTree.h"
#include "designer/ReportDesignerDocument.h"
#include "designer/ReportDesignerScene.h"
#include "designer/ufrmDesenharRelatorio.h"
#include "relationship/impressao/ImpressaoRelacaoClientes.h"
#include "relationship/impressao/ModelosClientes.h"
#include "report/DatasetPipeline.h"

#include "support/system/SistemaTeste.h"
#include "tools/Vitrine.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace {

// Each row holds eight texts in column order: id, code, name, address, district, city, state and
// phone. The codes are zero-padded, so ORDER BY CD_CLIENTE on the text follows the ids.
const char *const Clientes[][8] = {
    { "1", "00001", "SUPERMERCADO BOA COLHEITA LTDA", "AV. SETE DE SETEMBRO, 1540", "CENTRO", "CURITIBA", "PR",
        "(41) 3322-4455" },
    { "2", "00002", "ANA PAULA FERREIRA", "RUA XV DE NOVEMBRO, 210", "CENTRO", "CURITIBA", "PR", "(41) 3232-1010" },
    { "3", "00003", "DISTRIBUIDORA LITORAL S/A", "RUA DO PORTO, 12", "COSTEIRA", "PARANAGUÁ", "PR", "(41) 3423-0001" },
    { "4", "00004", "MERCEARIA SÃO JORGE", "RUA DAS FLORES, 77", "AMÉRICA", "JOINVILLE", "SC", "(47) 3433-7788" },
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString pasta = Vitrine::Pasta(argc, argv);
    SistemaTeste teste;
    teste.iniciarVazio();
    TdtmSistema &sistema = *teste.sistema;
    // The id is turned into an integer, and every client gets the same DT_CADASTRO. As a result,
    // the date field added below shows one value on every line.
    for (const auto &c : Clientes) {
        teste.inserir(QStringLiteral("FSC_CLIENTES"),
            { { "ID_CLIENTE", QString::fromUtf8(c[0]).toInt() }, { "CD_CLIENTE", QString::fromUtf8(c[1]) },
                { "TX_NOME", QString::fromUtf8(c[2]) }, { "TX_ENDERECO", QString::fromUtf8(c[3]) },
                { "TX_BAIRRO", QString::fromUtf8(c[4]) }, { "TX_CIDADE", QString::fromUtf8(c[5]) },
                { "TX_ESTADO", QString::fromUtf8(c[6]) }, { "TX_TELEFONE", QString::fromUtf8(c[7]) },
                { "DT_CADASTRO", QDateTime(QDate(2024, 3, 15), QTime(9, 30)) } });
    }
    // The company row is renamed before tblEmpresa is opened, so the company pipeline reads the
    // new name. The result of execute is not checked.
    sistema.IBODatabase.execute(QStringLiteral("UPDATE SIS_EMPRESA SET TX_NOME = 'QUORVANT COBRANÇAS LTDA.'"));
    sistema.tblEmpresa->open();
    Dataset clientes(&sistema.IBODatabase);
    // The alias adds a TX_ENDERECO_COMPLETO column, which here holds only the street and number.
    clientes.setSql(QStringLiteral("SELECT C.*, C.TX_ENDERECO AS TX_ENDERECO_COMPLETO FROM FSC_CLIENTES C "
                                   "ORDER BY C.CD_CLIENTE"));
    clientes.open();
    // "Clientes" is the pipeline name that the text "[Clientes.DT_CADASTRO]" and the data-tree
    // lookup below both refer to.
    DatasetPipeline linhas(clientes, QStringLiteral("Clientes"));
    // The report takes the client-list layout and three pipelines: company, system and the client
    // rows.
    Report relatorio(NomeRelacaoClientes);
    relatorio.layout() = ModelosClientes::Relacao();
    relatorio.addPipeline(sistema.pplEmpresa.get());
    relatorio.addPipeline(sistema.pplSistema.get());
    relatorio.addPipeline(&linhas);

    // The designer edits relatorio in place and draws its data tree from the system's report
    // pipelines.
    TfrmDesenharRelatorio janela(relatorio, *sistema.pplRelatorios);
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela))
        return 1;
    ReportDesignerDocument &documento = janela.documento();
    // A text item is added to the detail band to print each client's registration date. Its
    // returned id is what select uses below.
    const int id = documento.addItem(ReportItem::Kind::Text, ReportBandPlace { ReportBandRole::Detail, -1 },
        QPoint(2360, 50), QStringLiteral("[Clientes.DT_CADASTRO]"));
    documento.setItemProperty(QStringLiteral("mask"), QStringLiteral("dd/mm/yyyy"));
    documento.select({ id });
    // The tree's current item is set to the field that the new item prints, so both show the same
    // selection.
    janela.treDados->setCurrentItem(janela.treDados->find(QStringLiteral("Clientes"), QStringLiteral("DT_CADASTRO")));
    // In this mode no picture is saved, because exec runs until the window is closed.
    if (qEnvironmentVariableIsSet("VITRINE_ESPERAR")) {
        // VITRINE_PREVIA: the preview page in front.
        janela.pgcDesenho->setCurrentIndex(qEnvironmentVariableIsSet("VITRINE_PREVIA") ? 1 : 0);
        return app.exec();
    }
    Vitrine::Salvar(&janela, pasta, QStringLiteral("designer-folha"));
    // The second picture is of the preview, which shows the rows under the edited layout.
    janela.pgcDesenho->setCurrentIndex(1);
    Vitrine::Salvar(&janela, pasta, QStringLiteral("designer-previa"));
    return 0;
}
