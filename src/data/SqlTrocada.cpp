/*
 * Swaps the dataset's SQL in the constructor and puts the saved SQL back in the destructor. Both
 * go through trocar, which reopens the dataset only if it was active at construction.
 */
#include "data/SqlTrocada.h"

#include "data/Dataset.h"

namespace {

void trocar(Dataset &dataset, const QString &sql, bool abrir)
{
    // Cancelling first means a pending edit is dropped before the close, not carried into the
    // swap.
    if (dataset.isEditing())
        dataset.cancel();
    dataset.close();
    dataset.setSql(sql);
    if (abrir)
        dataset.open();
}

} // namespace

SqlTrocada::SqlTrocada(Dataset &dataset, const QString &sql)
    : m_dataset(dataset)
    , m_sqlAnterior(dataset.sql())
    , m_estavaAberto(dataset.isActive())
{
    trocar(m_dataset, sql, m_estavaAberto);
}

SqlTrocada::~SqlTrocada()
{
    trocar(m_dataset, m_sqlAnterior, m_estavaAberto);
}
