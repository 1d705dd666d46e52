#pragma once

#include <QString>

// How a list is ordered by one of its columns: a name column (TX_NOME,
// TX_FANTASIA) in the WIN_PTBR collation, so that accented initials sort
// with their letter (Érica among the E) and case does not split the list;
// any other column as it is. Only the query names the collation: the
// columns keep theirs, as the suite's other products read them. New
// databases index these expressions (IX_..._PTBR).
inline QString OrdemNome(const QString &coluna)
{
    if (coluna == QLatin1String("TX_NOME") || coluna == QLatin1String("TX_FANTASIA"))
        return coluna + QStringLiteral(" COLLATE WIN_PTBR");
    return coluna;
}
