/*
 * Indexes the clients of the whole client table by normalised CPF and by normalised CNPJ, in two
 * hashes. Carregar fills them from one query, Procurar looks up a prospect's numbers, and Incluir
 * adds a client written later. All three go through guardar, which keeps the first client seen for
 * each number.
 */
#include "relationship/DocumentosClientes.h"

#include "data/Dataset.h"

namespace {

void guardar(QHash<QString, DocumentosClientes::Cliente> &indice, const QString &documento,
    const DocumentosClientes::Cliente &cliente)
{
    // Empty keys are skipped and an existing key is never replaced. Because rows are read in key
    // order, the lower client key keeps a shared number.
    const QString chave = DocumentosClientes::Normalizar(documento);
    if (!chave.isEmpty() && !indice.contains(chave))
        indice.insert(chave, cliente);
}

} // namespace

QString DocumentosClientes::Normalizar(const QString &documento)
{
    QString resultado;
    for (const QChar c : documento)
        if (c.isLetterOrNumber())
            resultado += c.toUpper();
    return resultado;
}

bool DocumentosClientes::Carregar(Connection &banco)
{
    // Cleared first, so a second load does not keep clients from an earlier read.
    m_cpf.clear();
    m_cnpj.clear();
    Dataset clientes(&banco);
    clientes.setReadOnly(true);
    clientes.setSql(QStringLiteral("SELECT ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_CPF, TX_CNPJ FROM FSC_CLIENTES "
                                   "WHERE TX_CPF <> '' OR TX_CNPJ <> '' ORDER BY ID_CLIENTE"));
    if (!clientes.open())
        return false;
    for (int linha = 0; linha < clientes.recordCount(); ++linha) {
        // Columns are read by position, in the SELECT order: key, code, name, CPF, CNPJ.
        const Cliente cliente { clientes.valueAt(linha, 0).toInt(), clientes.valueAt(linha, 1).toString(),
            clientes.valueAt(linha, 2).toString() };
        guardar(m_cpf, clientes.valueAt(linha, 3).toString(), cliente);
        guardar(m_cnpj, clientes.valueAt(linha, 4).toString(), cliente);
    }
    return true;
}

DocumentosClientes::Cliente DocumentosClientes::Procurar(const QString &cpf, const QString &cnpj) const
{
    // The CPF is looked up first, and the CNPJ only when the CPF is blank or not indexed. When
    // neither is found, a Cliente with id 0 is returned.
    const QString chaveCpf = Normalizar(cpf);
    if (!chaveCpf.isEmpty() && m_cpf.contains(chaveCpf))
        return m_cpf.value(chaveCpf);
    const QString chaveCnpj = Normalizar(cnpj);
    if (!chaveCnpj.isEmpty() && m_cnpj.contains(chaveCnpj))
        return m_cnpj.value(chaveCnpj);
    return {};
}

void DocumentosClientes::Incluir(const Cliente &cliente, const QString &cpf, const QString &cnpj)
{
    guardar(m_cpf, cpf, cliente);
    guardar(m_cnpj, cnpj, cliente);
}
