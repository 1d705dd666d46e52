#include "finance/udtmFiscaloria.h"

#include "data/Dataset.h"
#include "system/udtmSistema.h"

TdtmFiscaloria::TdtmFiscaloria(TdtmSistema &sistema, QObject *parent) : QObject(parent), m_sistema(sistema)
{
    setObjectName(QStringLiteral("dtmFiscaloria"));
    tblClientes = sistema.NovoDataset(this, QStringLiteral("tblClientes"),
                                      QStringLiteral("SELECT * FROM FSC_CLIENTES\nORDER BY TX_NOME"));
}
