/*
 * Keeps a client's ledger account in step with the client row around the client's post. Preparar
 * reads the client's current account by ID_PLANOCONTA and opens a UnidadeTrabalho over the account
 * dataset. It then creates an account when the client is new or has none, and sets the account's
 * title and situation from the client; any failure undoes the unit. Confirmar or Desfazer must
 * follow to end the unit, and each moves it out first, so a second call does nothing.
 */
#include "finance/ContaCliente.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/UnidadeTrabalho.h"
#include "finance/udtmFiscaloria.h"

namespace {

const QString IdPlanoConta = QStringLiteral("ID_PLANOCONTA");
const QString Situacao = QStringLiteral("TP_SITUACAO");

bool abrir(Dataset *ds)
{
    // Opens only when not already active; a null dataset counts as failure.
    return ds && (ds->isActive() || ds->open());
}

// The keyed account dataset holding the one account (none for no key).
bool lerConta(Dataset *contas, const QVariant &id)
{
    if (!contas)
        return false;
    // A null or non-numeric id becomes parameter 0 through toInt.
    contas->setParam(IdPlanoConta, id.toInt());
    return contas->open();
}

} // namespace

ContaCliente::ContaCliente(TdtmFiscaloria &modulo)
    : m_modulo(modulo)
{
}

ContaCliente::~ContaCliente() = default;

bool ContaCliente::Preparar(Dataset &cliente)
{
    m_contaAnterior = cliente.value(IdPlanoConta);
    Dataset *contas = m_modulo.tblContaCliente;
    if (!lerConta(contas, m_contaAnterior))
        return false;
    m_unidade = std::make_unique<UnidadeTrabalho>(*cliente.connection(), QList<Dataset *> { contas });
    // A new client, or one with account 0, gets a new account, and Atualizar runs either way.
    // Criar writes the new id into the client, so Atualizar then finds that row with locate.
    const bool semConta = cliente.state() == Dataset::State::Insert || m_contaAnterior.toInt() == 0;
    if ((semConta && !Criar(cliente, *contas)) || !Atualizar(cliente, *contas)) {
        Desfazer();
        return false;
    }
    return true;
}

bool ContaCliente::Criar(Dataset &cliente, Dataset &contas)
{
    if (!abrir(m_modulo.tblConfiguracao) || !contas.append())
        return false;
    contas.setValue(
        QStringLiteral("CD_CLASSIFICACAO"), m_modulo.tblConfiguracao->value(QStringLiteral("CD_CONTA_CLIENTES")));
    contas.setValue(QStringLiteral("TP_CONTA"), QStringLiteral("A"));
    contas.setValue(QStringLiteral("TP_ORIGEM"), QStringLiteral("D"));
    contas.setValue(QStringLiteral("TP_ACESSO"), QStringLiteral("S"));
    contas.setValue(QStringLiteral("TP_CONTACORRENTE"), QStringLiteral("N"));
    if (!contas.post())
        return false;
    // The id is read after post, so the client points at the row just written.
    cliente.setValue(IdPlanoConta, contas.value(IdPlanoConta));
    return true;
}

// A blocked client keeps an active account; only an inactive one makes it
// inactive.
bool ContaCliente::Atualizar(Dataset &cliente, Dataset &contas)
{
    // Finding no account row with the client's id means there is nothing to update, which is not a
    // failure.
    if (!contas.locate(IdPlanoConta, cliente.value(IdPlanoConta)))
        return true;
    if (!contas.edit())
        return false;
    contas.setValue(QStringLiteral("TX_TITULO"), cliente.value(QStringLiteral("TX_NOME")));
    const bool inativo = cliente.value(Situacao).toString() == QLatin1String("I");
    contas.setValue(Situacao, inativo ? QStringLiteral("I") : QStringLiteral("A"));
    return contas.post();
}

void ContaCliente::Confirmar()
{
    if (!m_unidade)
        return;
    // Moving the unit out clears m_unidade before confirmar runs, so a repeated call finds no
    // unit.
    std::unique_ptr<UnidadeTrabalho> unidade = std::move(m_unidade);
    unidade->confirmar();
}

void ContaCliente::Desfazer()
{
    if (!m_unidade)
        return;
    std::unique_ptr<UnidadeTrabalho> unidade = std::move(m_unidade);
    unidade->desfazer();
    Dataset *cliente = m_modulo.tblClientes;
    // Only a client still being edited gets back the account id read in Preparar, undoing what
    // Criar wrote into it.
    if (cliente && cliente->isEditing())
        cliente->setValue(IdPlanoConta, m_contaAnterior);
}

bool ContaCliente::TemRecebimentos(int idConta) const
{
    // Account 0 is no account, so it has no receivables. Otherwise a single row is enough to
    // answer.
    if (idConta == 0)
        return false;
    bool ok = false;
    const QVector<QVariant> linha = m_modulo.tblClientes->connection()->selectRow(
        QStringLiteral("SELECT FIRST 1 ID_RECEBIMENTO FROM FSC_RECEBIMENTOS WHERE ID_CONTA_DEBITO = ?"), { idConta },
        &ok);
    // When the question cannot be answered, the account is taken as in use.
    return !ok || !linha.isEmpty();
}

void ContaCliente::ApagarGuardada()
{
    Dataset *contas = m_modulo.tblContaCliente;
    const int guardada = m_modulo.IdPlanoContaGuardado;
    // Uses the id the module kept, where 0 means none was kept. The row is removed only if reading
    // it succeeded and locate finds it.
    if (guardada != 0 && lerConta(contas, guardada) && contas->locate(IdPlanoConta, guardada))
        contas->remove();
}
