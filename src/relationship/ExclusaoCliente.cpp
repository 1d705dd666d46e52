/*
 * Deletes the current client of the finance module's client dataset. Confirmar asks the user
 * first. Apagar picks one of three outcomes: cancel an unsaved insert, refuse, or delete.
 * ApagarTudo removes the child rows and then the client inside one UnidadeTrabalho. That unit
 * covers the client, its four child datasets and, when present, the client account dataset, and it
 * is confirmed only after every step succeeded.
 */
#include "relationship/ExclusaoCliente.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/UnidadeTrabalho.h"
#include "finance/ContaCliente.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "relationship/udtmRelvanta.h"

const QString ExclusaoCliente::Pergunta = QStringLiteral("Todos dados desse CLIENTE serão apagados. Confirma?");
const QString ExclusaoCliente::Recusa
    = QStringLiteral("Este CLIENTE está sendo referenciado no sistema e não pode ser apagado");

ExclusaoCliente::ExclusaoCliente(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta)
    : m_fiscaloria(fiscaloria)
    , m_relvanta(relvanta)
{
}

bool ExclusaoCliente::Confirmar()
{
    // Any answer other than Yes, including closing the box, deletes nothing and returns false.
    if (Services::prompter().message(MessageType::Confirmation, Pergunta, MessageButtons::YesNoDefaultNo)
        != MessageAnswer::Yes)
        return false;
    return Apagar();
}

bool ExclusaoCliente::Apagar()
{
    Dataset &cliente = *m_fiscaloria.tblClientes;
    if (!cliente.isActive() || cliente.isEmpty())
        return false;
    // A row still being inserted was never stored, so cancelling it is the whole delete and counts
    // as success without asking the database.
    if (cliente.state() == Dataset::State::Insert) {
        cliente.cancel();
        return true;
    }
    // Receivables are checked before the unit of work starts, so such a client is refused with
    // nothing touched; a failed ApagarTudo shows the same Recusa.
    if (!TemRecebimentos() && ApagarTudo())
        return true;
    Services::prompter().message(MessageType::Warning, Recusa);
    return false;
}

bool ExclusaoCliente::TemRecebimentos() const
{
    // The receivables check is keyed by the client's ledger account (ID_PLANOCONTA), not by the
    // client's own key.
    return ContaCliente(m_fiscaloria)
        .TemRecebimentos(m_fiscaloria.tblClientes->value(QStringLiteral("ID_PLANOCONTA")).toInt());
}

// Children first, then the client; the account goes with the client by its
// rules. Any refusal undoes all of it.
bool ExclusaoCliente::ApagarTudo()
{
    Dataset *cliente = m_fiscaloria.tblClientes;
    // Pending edits are dropped first so the later remove acts on the stored row rather than an
    // edit in progress.
    if (cliente->isEditing())
        cliente->cancel();
    const QList<Dataset *> filhos = { m_fiscaloria.tblClientesContatos, m_fiscaloria.tblClientesComerciais,
        m_fiscaloria.tblClientesBancos, m_relvanta.tblClientesHistorico };
    QList<Dataset *> todos = QList<Dataset *> { cliente } + filhos;
    // The account dataset joins the unit only when it exists, so the account deleted by the client
    // rules is covered by the same unit.
    if (m_fiscaloria.tblContaCliente)
        todos.append(m_fiscaloria.tblContaCliente);
    UnidadeTrabalho unidade(*cliente->connection(), todos);
    bool ok = unidade.iniciada();
    for (Dataset *filho : filhos) {
        // The && chain keeps ok false once anything fails: a null child, a child that cannot open,
        // or a refused remove. Every later step is then skipped.
        ok = ok && filho && (filho->isActive() || filho->open());
        // Each child is emptied row by row; the loop ends when the child shows no rows or a remove
        // fails.
        while (ok && !filho->isEmpty())
            ok = filho->remove();
    }
    // The client is removed only after all its children, and confirmar runs only when every
    // earlier step returned true.
    return ok && cliente->remove() && unidade.confirmar();
}
