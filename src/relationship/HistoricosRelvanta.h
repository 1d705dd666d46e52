#pragma once

class Dataset;
class TdtmFiscaloria;
class TdtmRelvanta;

// The contact histories of prospects, clients and suppliers: one row per
// action, a detail of its parent. A new row gets today's date (no time) and
// the current time "hh:mm"; the action, attendant and situation show by
// name. The client and supplier histories hang on the finance module's
// datasets once it exists.
class HistoricosRelvanta
{
public:
    explicit HistoricosRelvanta(TdtmRelvanta &modulo);

    void LigarFinanceiro(TdtmFiscaloria &fiscaloria);

private:
    Dataset *Criar(const char *nome, const char *tabela, const char *pai);

    TdtmRelvanta &m_modulo;
};
