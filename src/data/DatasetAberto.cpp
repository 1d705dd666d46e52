/*
 * Opens the dataset on construction only when it was closed, and the destructor closes it only if
 * this guard opened it.
 */
#include "data/DatasetAberto.h"

#include "data/Dataset.h"

DatasetAberto::DatasetAberto(Dataset &dataset)
    : m_dataset(dataset)
{
    if (!m_dataset.isActive())
        m_abriu = m_dataset.open();
}

DatasetAberto::~DatasetAberto()
{
    if (m_abriu)
        m_dataset.close();
}

// True also when the dataset was already open before the guard, since this reports its state and
// not whether the guard opened it.
bool DatasetAberto::aberto() const
{
    return m_dataset.isActive();
}
