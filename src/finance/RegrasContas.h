#pragma once

class TdtmFiscaloria;

// The chart of accounts, cost centres, bank and cash accounts, receiving
// forms and terms of the finance module: creates their datasets on the module
// and applies their record rules.
class RegrasContas
{
public:
    explicit RegrasContas(TdtmFiscaloria &modulo);

private:
    TdtmFiscaloria &m_modulo;
};
