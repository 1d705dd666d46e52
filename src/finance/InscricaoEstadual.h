#pragma once

#include <QString>

// The state registration (inscrição estadual) of a company, checked by the
// rules each state publishes: length, fixed digits and check digits. Dots,
// slash and hyphen are ignored; "ISENTO" is not a registration.
namespace InscricaoEstadual {

// True when ie is a valid registration of the state uf ("SP", "MG", ...);
// false for an unknown state.
bool Valida(const QString &uf, const QString &ie);

} // namespace InscricaoEstadual
