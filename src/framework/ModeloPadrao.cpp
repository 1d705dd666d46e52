/*
 * Confirmation dialogs for saving an empty report layout and for restoring the built-in one, plus
 * the restore itself, which writes to the template store before touching the report.
 */
#include "framework/ModeloPadrao.h"

#include "framework/services/Services.h"
#include "report/Report.h"
#include "report/ReportBands.h"
#include "report/ReportTemplateStore.h"

bool ModeloPadrao::ConfirmarSalvar(const ReportTemplate &modelo)
{
    bool algumItem = false;
    ReportBands::forEach(modelo, [&algumItem](const ReportBandPlace &, const ReportBand &faixa) {
        algumItem = algumItem || !faixa.items.empty();
    });
    // The question is asked only when no band holds any item; a layout with at least one item is
    // saved without asking.
    return algumItem
        || Services::prompter().message(MessageType::Confirmation,
               QStringLiteral("O modelo não tem nenhum item para imprimir: as páginas "
                              "sairão em branco. Deseja salvar assim mesmo?"),
               MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

bool ModeloPadrao::ConfirmarRestaurar()
{
    return Services::prompter().message(MessageType::Confirmation,
               QStringLiteral("Deseja restaurar o modelo padrão deste relatório? As "
                              "alterações feitas no modelo serão perdidas."),
               MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

bool ModeloPadrao::Restaurar(Report &relatorio, ReportTemplateStore &modelos)
{
    if (!ConfirmarRestaurar())
        return false;
    const ReportTemplate padrao = relatorio.builtInLayout();
    // The report's layout is replaced only after the store write succeeds, so a failed write
    // leaves both unchanged.
    if (!modelos.save(relatorio.templateName(), padrao))
        return false;
    relatorio.layout() = padrao;
    return true;
}
