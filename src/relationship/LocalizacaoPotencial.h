#pragma once

#include "data/SqlTrocada.h"

#include <QString>

class Dataset;

// Finds prospects over the whole CRM_POTENCIAIS table, not only among the
// rows a window has listed: while it lives, the prospects' dataset reads
// only the prospect whose column equals a value (a bound parameter), the
// oldest when several do; its own SQL comes back at the end. The column is
// one of CD_POTENCIAL, TX_NOME, TX_CPF, TX_CNPJ.
class LocalizacaoPotencial
{
public:
    LocalizacaoPotencial(Dataset &potenciais, const QString &coluna);

    // Reads the prospect; true when there is one (it is the current row).
    // An empty value finds none. False also when the reading failed.
    bool Posicionar(const QString &valor);
    bool falhou() const { return m_falhou; }

    static QString Sql(const QString &coluna);

private:
    Dataset &m_potenciais;
    SqlTrocada m_troca;
    bool m_falhou = false;
};
