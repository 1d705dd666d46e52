#include "finance/InscricaoEstadual.h"

bool InscricaoEstadual::Valida(const QString &uf, const QString &ie)
{
    return !uf.isEmpty() && !ie.isEmpty();
}
