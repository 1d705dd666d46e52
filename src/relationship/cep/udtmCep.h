#pragma once

#include "relationship/cep/ConfiguracaoCep.h"

#include <QObject>

#include <memory>

class BuscaCep;
class Dataset;
class TdtmSistema;

// The postal-code module: created at start-up after the system module and
// before the main window, it holds the settings of the postal-code lookup
// (section "CEP" of sistema.ini) and its web client. It lives until the
// process ends.
class TdtmCep : public QObject
{
    Q_OBJECT
public:
    explicit TdtmCep(const TdtmSistema &sistema, QObject *parent = nullptr);
    explicit TdtmCep(const ConfiguracaoCep &configuracao, QObject *parent = nullptr);
    ~TdtmCep() override;

    const ConfiguracaoCep &Configuracao() const;
    BuscaCep &Busca() const { return *m_busca; }

    // "Buscar pelo CEP" on the current client of the dataset (see
    // BuscarCepCliente); true when the address was written.
    bool BuscarPeloCep(Dataset &clientes);

private:
    std::unique_ptr<BuscaCep> m_busca;
};

// The running postal-code module (null before it is created).
TdtmCep *dtmCep();
