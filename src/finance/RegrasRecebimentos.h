#pragma once

class TdtmFiscaloria;

// The receivables, the settings row and the small lookups of the finance
// module: creates their datasets on the module
// and applies their record rules.
class RegrasRecebimentos
{
public:
    explicit RegrasRecebimentos(TdtmFiscaloria &modulo);

private:
    TdtmFiscaloria &m_modulo;
};
