#include "../Alvos.h"

#include "report/ReportSerializer.h"
#include "report/ReportTemplate.h"

// A stored report template (SIS_RELATORIOS), read and written back.
int alvoModeloRelatorio(const std::uint8_t *dados, std::size_t tamanho)
{
    ReportTemplate modelo;
    QString erro;
    if (ReportSerializer::fromText(
            QString::fromUtf8(reinterpret_cast<const char *>(dados), qsizetype(tamanho)), modelo, &erro))
        ReportSerializer::toText(modelo);
    return 0;
}
