#pragma once

#include <QString>

class TdtmRelvanta;

// "Apagar" of the prospect window: the current prospect goes with its
// history and its contacts, all together or not at all.
class ExclusaoPotencial
{
public:
    explicit ExclusaoPotencial(TdtmRelvanta &modulo);

    inline static const QString Pergunta
        = QStringLiteral("Todos dados desse CLIENTE POTENCIAL serão apagados. Confirma?");

    // Asks Pergunta; unless the answer is No, removes the prospect. True
    // when it was removed.
    bool Apagar();
    // Removes the current prospect, its history rows and its contacts
    // without asking (inside the caller's unit of work, when there is one).
    bool Remover();

private:
    TdtmRelvanta &m_modulo;
};
