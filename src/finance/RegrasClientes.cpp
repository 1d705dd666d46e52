#include "finance/RegrasClientes.h"

#include "finance/udtmFiscaloria.h"
#include "system/udtmSistema.h"

RegrasClientes::RegrasClientes(TdtmFiscaloria &modulo) : m_modulo(modulo)
{
    modulo.tblClientes = modulo.sistema().NovoDataset(&modulo, QStringLiteral("tblClientes"),
                                                      QStringLiteral("SELECT * FROM FSC_CLIENTES\nORDER BY TX_NOME"));
}
