/*
 * Owns the postal-code lookup built from its settings and publishes the most recently constructed
 * instance through dtmCep(). The system-module constructor reads the settings from sistema.ini in
 * the system directory and delegates to the settings constructor.
 */
#include "relationship/cep/udtmCep.h"

#include "framework/IniFile.h"
#include "relationship/cep/BuscaCep.h"
#include "relationship/cep/CepCliente.h"
#include "system/udtmSistema.h"

namespace {
TdtmCep *instancia = nullptr;
}

TdtmCep *dtmCep()
{
    return instancia;
}

TdtmCep::TdtmCep(const TdtmSistema &sistema, QObject *parent)
    : TdtmCep(LerConfiguracaoCep(IniFile(sistema.DiretorioSistema + QStringLiteral("sistema.ini"))), parent)
{
}

TdtmCep::TdtmCep(const ConfiguracaoCep &configuracao, QObject *parent)
    : QObject(parent)
    , m_busca(std::make_unique<BuscaCep>(configuracao))
{
    setObjectName(QStringLiteral("dtmCep"));
    instancia = this;
}

TdtmCep::~TdtmCep()
{
    // Cleared only when still this object, so destroying an older instance keeps a newer one
    // published.
    if (instancia == this)
        instancia = nullptr;
}

const ConfiguracaoCep &TdtmCep::Configuracao() const
{
    return m_busca->configuracao();
}

bool TdtmCep::BuscarPeloCep(Dataset &clientes)
{
    return BuscarCepCliente(*m_busca, clientes);
}
