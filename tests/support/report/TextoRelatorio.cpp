/*
 * Generates the report, writes it to the given file as PDF and returns the lines printed in that
 * PDF, or an error text when either step fails.
 */
#include "support/report/TextoRelatorio.h"

#include "report/Report.h"
#include "support/data/TextoPdf.h"

namespace TextoRelatorio {

QString Linhas(Report &relatorio, const QString &arquivo)
{
    if (!relatorio.generate() || !relatorio.exportPdf(arquivo))
        return QStringLiteral("<falhou: %1>").arg(relatorio.error());
    return TextoPdf::Linhas(arquivo);
}

} // namespace TextoRelatorio
