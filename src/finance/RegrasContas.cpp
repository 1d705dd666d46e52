#include "finance/RegrasContas.h"

#include "finance/udtmFiscaloria.h"

RegrasContas::RegrasContas(TdtmFiscaloria &modulo) : m_modulo(modulo) {}
