#include "../Alvos.h"

#include "system/planilhas/PlanilhaXlsx.h"

#include "PlanilhaEmArquivo.h"

// The workbook goes through a file, as the import reads it, with a small
// cell limit so that every input ends quickly.
int alvoPlanilhaXlsx(const std::uint8_t *dados, std::size_t tamanho)
{
    const QString caminho = PlanilhaEmArquivo("xlsx", dados, tamanho);
    if (caminho.isEmpty())
        return 0;
    Planilha::Limites limites;
    limites.celulas = 20000;
    PercorrerPlanilha(PlanilhaXlsx::ler(caminho, limites));
    return 0;
}
