#pragma once

class Dataset;
class TdtmFiscaloria;

// The chart of accounts, cost centres, bank and cash accounts, receiving
// forms and terms of the finance module: creates their datasets on the module
// and applies their record rules. Chart-of-accounts rows are written by code
// only (client and bank ledger accounts); the other tables are pick lists.
class RegrasContas
{
public:
    explicit RegrasContas(TdtmFiscaloria &modulo);

private:
    void criarIndicesListas();
    void criarPlanoContas();
    void criarCentrosCusto();
    void criarContasBancarias();
    void criarFormasEPrazos();
    Dataset *novo(const char *nome, const char *sql);

    // Chart of accounts.
    void regrasConta(Dataset &conta);
    void aposInserirConta(Dataset &conta);
    void antesPostarConta(Dataset &conta);
    void aposPostarConta(const Dataset &conta);
    // Bank accounts.
    void antesPostarContaBancaria(Dataset &banco);
    bool criarContaDoBanco(Dataset &banco);
    bool atualizarContaDoBanco(Dataset &banco);

    TdtmFiscaloria &m_modulo;
};
