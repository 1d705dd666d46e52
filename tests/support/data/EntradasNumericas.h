#pragma once

#include "data/Money.h"
#include "data/NumeroDigitado.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// What clerks type into number fields, with what each kind of field reads
// from it: an amount of money, a rate in percent, a number of a data-aware
// field. Every page that reads money or rates is tried over these same
// texts.
namespace EntradasNumericas {

inline constexpr std::int64_t Recusado = INT64_MIN;

struct Caso
{
    const char *nome;
    QString texto;
    std::int64_t valor; // units read as an amount, or Recusado
    std::int64_t taxa; // as a rate
    std::int64_t numero; // as a number of a data-aware field
};

inline QList<Caso> Casos()
{
    const std::int64_t R = Recusado;
    return {
        { "milhar e centavos", QStringLiteral("1.234,56"), 12345600, 12345600, 12345600 },
        { "sem milhar", QStringLiteral("1234,56"), 12345600, 12345600, 12345600 },
        { "inteiro", QStringLiteral("1234"), 12340000, 12340000, 12340000 },
        { "só milhar", QStringLiteral("1.000"), 10000000, 10000000, 10000000 },
        { "espaços", QStringLiteral("  33,33 "), 333300, 333300, 333300 },
        { "um decimal", QStringLiteral("2,5"), 25000, 25000, 25000 },
        { "quatro decimais", QStringLiteral("0,0333"), R, 333, 333 },
        { "cinco decimais", QStringLiteral("0,03333"), R, R, R },
        { "ponto decimal curto", QStringLiteral("1.5"), R, R, R },
        { "ponto decimal", QStringLiteral("1234.56"), R, R, R },
        { "ponto e cinco decimais", QStringLiteral("0.03333"), R, R, R },
        { "negativo", QStringLiteral("-0,5"), R, R, -5000 },
        { "letras", QStringLiteral("abc"), R, R, R },
        { "letras no fim", QStringLiteral("12a"), R, R, R },
        { "duas vírgulas", QStringLiteral("1,2,3"), R, R, R },
        { "grupos errados", QStringLiteral("12.34,5"), R, R, R },
        { "grande demais", QStringLiteral("1000000000000000"), R, R, R },
        { "percentual", QStringLiteral("2,25%"), R, 22500, R },
    };
}

inline std::optional<Money> Esperado(std::int64_t unidades)
{
    return unidades == Recusado ? std::nullopt : std::optional<Money>(Money::fromUnits(unidades));
}

} // namespace EntradasNumericas
