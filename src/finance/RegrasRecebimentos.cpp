#include "finance/RegrasRecebimentos.h"

#include "finance/udtmFiscaloria.h"

RegrasRecebimentos::RegrasRecebimentos(TdtmFiscaloria &modulo) : m_modulo(modulo) {}
