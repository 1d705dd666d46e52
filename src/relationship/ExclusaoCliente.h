#pragma once

#include <QString>

class TdtmFiscaloria;
class TdtmRelvanta;

// "Apagar" of the client window: the current client with its contacts,
// commercial and bank references and contact history, then the client
// itself (and its ledger account, by the client rules), all in one unit of
// work. A client whose account still has receivables, or whose delete the
// database refuses, is not deleted and nothing of it goes: the user is told
// with Recusa.
class ExclusaoCliente
{
public:
    static const QString Pergunta; // "Todos dados desse CLIENTE serão apagados. Confirma?"
    static const QString Recusa; // "Este CLIENTE está sendo referenciado no sistema e não pode ser apagado"

    ExclusaoCliente(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta);

    // Asks Pergunta and, on Yes, deletes; false when nothing was deleted.
    bool Confirmar();
    // Deletes without asking; false (Recusa shown) when refused.
    bool Apagar();

private:
    bool TemRecebimentos() const;
    bool ApagarTudo();

    TdtmFiscaloria &m_fiscaloria;
    TdtmRelvanta &m_relvanta;
};
