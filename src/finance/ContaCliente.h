#pragma once

#include <QVariant>

#include <memory>

class Dataset;
class TdtmFiscaloria;
class UnidadeTrabalho;

// The client's own ledger account in the chart of accounts: created with the
// client, titled with its name, inactive with it, deleted after it. The
// account and the client's row are written in one unit of work, opened when
// the client's post begins and confirmed after it; a post that fails (or is
// cancelled, or tried again) undoes the account with it, so no account is
// ever left without its client.
class ContaCliente
{
public:
    explicit ContaCliente(TdtmFiscaloria &modulo);
    ~ContaCliente();

    // Before the client's post: creates the account when the client has
    // none (or is new) and gives it the client's name and situation. False
    // when the account could not be written; it is then undone.
    bool Preparar(Dataset &cliente);
    // After the client's post: the account and the client are committed.
    void Confirmar();
    // The client's post did not happen: the account goes back to what it
    // was, and so does the client's reference to it.
    void Desfazer();

    // Whether receivables still point to the account.
    bool TemRecebimentos(int idConta) const;
    // After the client's delete: the account remembered before it goes too.
    void ApagarGuardada();

private:
    bool Criar(Dataset &cliente, Dataset &contas);
    bool Atualizar(Dataset &cliente, Dataset &contas);

    TdtmFiscaloria &m_modulo;
    std::unique_ptr<UnidadeTrabalho> m_unidade;
    QVariant m_contaAnterior;
};
