#pragma once

#include <QString>

class TdtmSistema;

// The codes of new prospects (CD_POTENCIAL), from the prospects' document
// counter CRM_POTENCIAIS (created, automatic, holding the greatest numeric
// code, when there is none): one update both raises it above the greatest
// code known and moves it on, so workstations taking codes at the same time
// never get the same one. A code typed meanwhile is passed over. The
// greatest code is read once for the life of the object.
class NumeracaoPotenciais
{
public:
    explicit NumeracaoPotenciais(TdtmSistema &sistema)
        : m_sistema(sistema)
    {
    }

    // The next free code; empty when none could be handed out (the error
    // was shown).
    QString Proximo();
    // Reads the greatest code again at the next Proximo.
    void Reiniciar() { m_ultimoCodigo = -1; }

private:
    TdtmSistema &m_sistema;
    qint64 m_ultimoCodigo = -1; // greatest numeric prospect code, once known
};
