#include "finance/udtmFiscaloria.h"

#include "finance/RegrasClientes.h"
#include "finance/RegrasContas.h"
#include "finance/RegrasRecebimentos.h"

TdtmFiscaloria::TdtmFiscaloria(TdtmSistema &sistema, QObject *parent)
    : QObject(parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("dtmFiscaloria"));
    // The clients first: the receivables of a client follow the client.
    m_clientes = std::make_unique<RegrasClientes>(*this);
    m_contas = std::make_unique<RegrasContas>(*this);
    m_recebimentos = std::make_unique<RegrasRecebimentos>(*this);
}

TdtmFiscaloria::~TdtmFiscaloria() = default;
