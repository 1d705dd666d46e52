/*
 * Guards catalogue deletes: RecusarApagarEmUso hooks each delete of a dataset to ChaveEmUso, which
 * looks for the current row's key in every listed table and column and aborts the delete when one
 * holds it.
 */
#include "system/ApagarEmUso.h"

#include "data/Connection.h"
#include "data/Dataset.h"

bool ChaveEmUso(Dataset &dataset, const QVariant &chave, const QList<UsoChave> &usos)
{
    if (chave.isNull())
        return false;
    for (const UsoChave &uso : usos) {
        bool ok = false;
        const QVector<QVariant> linha = dataset.connection()->selectRow(
            QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = ?").arg(uso.tabela, uso.coluna), { chave }, &ok);
        // A failed query counts as in use, so the delete is refused rather than risked.
        if (!ok || !linha.isEmpty())
            return true;
    }
    return false;
}

void RecusarApagarEmUso(Dataset &dataset, const QString &campoChave, const QList<UsoChave> &usos)
{
    QObject::connect(&dataset, &Dataset::beforeDelete, &dataset, [campoChave, usos](Dataset *ds) {
        if (ChaveEmUso(*ds, ds->value(campoChave), usos))
            ds->abort();
    });
}
