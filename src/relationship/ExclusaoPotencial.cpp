/*
 * Deletes the current prospect of the relationship module. Apagar checks there is a row and asks
 * the user, then calls Remover. Remover deletes the history and contacts by SQL on the prospect's
 * key, then the prospect row, all within a UnidadeTrabalho over the prospects, contacts and
 * history datasets.
 */
#include "relationship/ExclusaoPotencial.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/UnidadeTrabalho.h"
#include "framework/services/Services.h"
#include "relationship/udtmRelvanta.h"

ExclusaoPotencial::ExclusaoPotencial(TdtmRelvanta &modulo)
    : m_modulo(modulo)
{
}

bool ExclusaoPotencial::Apagar()
{
    const Dataset *potenciais = m_modulo.tblPotenciais;
    if (!potenciais->isActive() || potenciais->isEmpty())
        return false;
    if (Services::prompter().message(MessageType::Confirmation, Pergunta, MessageButtons::YesNoDefaultNo)
        == MessageAnswer::No)
        return false;
    return Remover();
}

// The children are deleted by their parent's key, whatever rows the window's
// lists show (a filtered history keeps none behind).
bool ExclusaoPotencial::Remover()
{
    TdtmRelvanta &m = m_modulo;
    Dataset *potenciais = m.tblPotenciais;
    // Checked again because Remover is public and can be called without going through Apagar.
    if (!potenciais->isActive() || potenciais->isEmpty())
        return false;
    // The key is read once, before any delete, so both statements use the same prospect.
    const QVariant id = potenciais->value(QStringLiteral("ID_POTENCIAL"));
    Connection &banco = *potenciais->connection();
    UnidadeTrabalho unidade(banco, { potenciais, m.tblPotenciaisContatos, m.tblPotenciaisHistorico });
    // History first, then contacts, then the prospect row; the first failing step stops the chain
    // and confirmar is not reached.
    return banco.execute(QStringLiteral("DELETE FROM CRM_POTENCIAIS_HISTORICO WHERE ID_POTENCIAL = ?"), { id })
        && banco.execute(QStringLiteral("DELETE FROM CRM_POTENCIAIS_CONTATOS WHERE ID_POTENCIAL = ?"), { id })
        && potenciais->remove() && unidade.confirmar();
}
