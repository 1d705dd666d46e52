#pragma once

class TdtmFiscaloria;

// The clients of the finance module (FSC_CLIENTES and its children): creates
// their datasets on the module and applies their record rules.
class RegrasClientes
{
public:
    explicit RegrasClientes(TdtmFiscaloria &modulo);

private:
    TdtmFiscaloria &m_modulo;
};
