/*
 * Shows the no-records message only for an open, empty dataset and returns whether it did; a
 * closed dataset counts as not empty.
 */
#include "janelas/potenciais/AvisoSelecaoVazia.h"

#include "data/Dataset.h"
#include "framework/services/Services.h"
#include "relationship/SelecaoPotenciais.h"

bool AvisarSelecaoVazia(const Dataset &lista)
{
    if (!lista.isActive() || !lista.isEmpty())
        return false;
    Services::prompter().message(MessageType::Information, SelecaoPotenciais::MensagemSemRegistros);
    return true;
}
