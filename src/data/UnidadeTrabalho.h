#pragma once

#include "data/Dataset.h"

#include <QList>

#include <vector>

class Connection;

// Several posts, deletes and statements that must happen all together or
// not at all (a client with its ledger account, a record with its
// children, a conversion, an agreement). While it lives, the connection's
// reads and writes share one transaction; confirmar commits them together.
// When anything failed, or the unit ends without confirmar, everything is
// rolled back and the datasets named get back the rows they had when the
// unit began. Counters keep committing at once (a number handed out is
// never handed out again).
class UnidadeTrabalho
{
public:
    UnidadeTrabalho(Connection &conexao, const QList<Dataset *> &datasets = {});
    ~UnidadeTrabalho();
    UnidadeTrabalho(const UnidadeTrabalho &) = delete;
    UnidadeTrabalho &operator=(const UnidadeTrabalho &) = delete;

    // False when the unit could not start (no connection).
    bool iniciada() const { return m_iniciada; }
    // Commits; false when something failed: then all was undone.
    bool confirmar();
    void desfazer();

private:
    void restaurar();

    Connection &m_conexao;
    QList<Dataset *> m_datasets;
    std::vector<Dataset::Snapshot> m_copias;
    bool m_iniciada;
    bool m_terminada = false;
};
