/*
 * Starts a connection unit in the constructor and snapshots each given dataset. confirmar commits;
 * desfazer rolls back and restores the snapshots; the destructor calls desfazer. m_terminada lets
 * the unit end only once, so the destructor does nothing after confirmar.
 */
#include "data/UnidadeTrabalho.h"

#include "data/Connection.h"

UnidadeTrabalho::UnidadeTrabalho(Connection &conexao, const QList<Dataset *> &datasets)
    : m_conexao(conexao)
    , m_datasets(datasets)
    , m_iniciada(conexao.beginUnit())
{
    for (const Dataset *ds : m_datasets)
        m_copias.push_back(ds->snapshot());
}

UnidadeTrabalho::~UnidadeTrabalho()
{
    desfazer();
}

bool UnidadeTrabalho::confirmar()
{
    if (!m_iniciada || m_terminada)
        return false;
    m_terminada = true;
    if (m_conexao.commitUnit())
        return true;
    // A failed commit also puts the datasets back in the state the unit began with.
    restaurar();
    return false;
}

void UnidadeTrabalho::desfazer()
{
    if (!m_iniciada || m_terminada)
        return;
    m_terminada = true;
    m_conexao.rollbackUnit();
    restaurar();
}

void UnidadeTrabalho::restaurar()
{
    // m_copias is filled in the same order as m_datasets, so index i pairs each snapshot with its
    // dataset.
    for (std::size_t i = 0; i < m_copias.size(); ++i)
        m_datasets[qsizetype(i)]->restore(m_copias[i]);
}
