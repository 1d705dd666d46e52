#include "../Alvos.h"

#include "data/Formats.h"
#include "data/Money.h"

#include <cstdlib>
#include <cstring>

namespace {

void verificar(bool condicao)
{
    if (!condicao)
        std::abort();
}

// Every amount stays within the range, and what is shown reads back.
void conferir(Money valor)
{
    verificar(valor.abs() <= Money::maximum());
    for (int casas = 0; casas <= 4; ++casas) {
        const QString mostrado = valor.toDisplayString(casas);
        const std::optional<Money> lido = Money::parse(mostrado);
        verificar(lido && lido->toDisplayString(casas) == mostrado);
    }
}

} // namespace

// An amount or a date as typed, and the first bytes as a stored double and
// a whole number.
int alvoValorDigitado(const std::uint8_t *dados, std::size_t tamanho)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    if (const std::optional<Money> valor = Money::parse(texto))
        conferir(*valor);
    Formats::parseDate(texto);
    if (tamanho >= 8) {
        double real;
        std::int64_t inteiro;
        std::memcpy(&real, dados, 8);
        std::memcpy(&inteiro, dados, 8);
        conferir(Money::fromStoredDouble(real));
        if (const std::optional<Money> v = Money::tryFromStoredDouble(real))
            conferir(*v);
        conferir(Money::fromWhole(inteiro));
        conferir(Money::fromCents(inteiro));
        conferir(Money::fromUnits(inteiro) * 3 + Money::fromUnits(inteiro));
        conferir(Money::fromUnits(inteiro).multipliedBy(Money::fromUnits(inteiro)));
    }
    return 0;
}
