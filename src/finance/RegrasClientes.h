#pragma once

#include <memory>

class ContaCliente;
class Dataset;
class TdtmFiscaloria;
class VerificacoesCliente;

// The clients of the finance module (FSC_CLIENTES and its children): creates
// their datasets on the module and applies their record rules (defaults,
// code, ledger account, address copies, stamps, the account's removal with
// the client, calculated columns), and offers the operations a client
// window calls.
class RegrasClientes
{
public:
    explicit RegrasClientes(TdtmFiscaloria &modulo);
    ~RegrasClientes();

    // The checks a window makes while the user types a client.
    VerificacoesCliente &verificacoes() const { return *m_verificacoes; }

    // Saves the current client; its ledger account and the client are
    // written together or not at all.
    bool Gravar();
    // Deletes the current client with its contacts, references and ledger
    // account, all or nothing. Refused, with the message of a record in use,
    // when receivables still point to its account.
    bool ApagarCliente();
    // The segment and activity lookups of the client dataset, over the
    // relationship module's lists (made before the client dataset opens).
    void LigarConsultas(Dataset *segmentos, Dataset *atividades);

private:
    void CriarClientes();
    void CriarFilho(Dataset *&filho, const char *nome, const char *sql, const char *chave, const char *contador);
    void AntesDeGravar(Dataset &cliente);
    void AntesDeApagar(Dataset &cliente);

    TdtmFiscaloria &m_modulo;
    std::unique_ptr<ContaCliente> m_conta;
    std::unique_ptr<VerificacoesCliente> m_verificacoes;
};
