#pragma once

#include "data/Money.h"

#include <QString>

class Dataset;
class RecordView;
class TdtmFiscaloria;

// The receivables, the settings row and the small lookups of the finance
// module: creates their datasets on the module and applies their record
// rules. A new receivable takes its defaults and the slip percentages of the
// settings; every save recomputes its situation; the charges, the tax
// estimate and the amount in words are calculated on every read and never
// saved.
class RegrasRecebimentos
{
public:
    explicit RegrasRecebimentos(TdtmFiscaloria &modulo);

    // A percentage of the current settings row to four decimals; 0 when
    // tblConfiguracao is closed or empty or the value is null.
    Money Configuracao(const QString &campo) const;

private:
    void CriarConsultas();
    void CriarRecebimentos();
    void CriarRecebimentosCliente();
    void ValoresPadrao(Dataset &recebimento) const;
    void AntesDeGravar(Dataset &recebimento) const;
    void CamposCalculados(Dataset &recebimentos);
    void CamposCalculadosCliente(Dataset &recebimentos);

    TdtmFiscaloria &m_modulo;
};
