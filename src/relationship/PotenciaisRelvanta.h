#pragma once

#include <QString>

class TdtmRelvanta;

// The prospects and their contacts: datasets, record rules (status "A" and
// the entry time of a new prospect, contacts under a saved prospect), the
// activity and segment names, and the three orderings the prospect window
// switches between.
class PotenciaisRelvanta
{
public:
    explicit PotenciaisRelvanta(TdtmRelvanta &modulo);

    // Item 1 orders by name, 2 by trade name, 3 by code; each ascending or
    // descending. The prospects' current SQL keeps its selection and gets the
    // new ORDER BY; an open dataset whose order changed is read again and
    // stays on its row (one already in that order is not read again).
    bool Ordenar(int item, bool descendente = false);
    // The SQL given with the current order, for a selection about to be read.
    QString ComOrdem(const QString &sql) const;
    int ordem() const { return m_ordem; }
    bool ordemDescendente() const { return m_descendente; }

    static QString SqlPadrao();

private:
    TdtmRelvanta &m_modulo;
    int m_ordem = 1;
    bool m_descendente = false;
};
