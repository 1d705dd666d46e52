#pragma once

#include <QString>

class IniFile;

// Where the postal-code lookup asks and how long it waits: section "CEP" of
// sistema.ini, "Endereco" (the service's base address, to which the eight
// digits and "/json/" are added; a company may name its own mirror) and
// "TempoLimite" (seconds).
struct ConfiguracaoCep
{
    static inline const QString EnderecoPadrao = QStringLiteral("https://viacep.com.br/ws/");
    static constexpr int TempoLimitePadraoMs = 10000;

    QString endereco = EnderecoPadrao;
    int tempoLimiteMs = TempoLimitePadraoMs;
};

// Missing, empty or non-positive values give the defaults.
ConfiguracaoCep LerConfiguracaoCep(const IniFile &ini);
