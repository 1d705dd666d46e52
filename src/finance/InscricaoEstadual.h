#pragma once

#include <QString>

// The state registration (inscrição estadual) of a company, checked by the
// rules each state publishes: length, fixed digits and check digits. Dots,
// slash and hyphen are ignored; "ISENTO" is not a registration.
namespace InscricaoEstadual {

// True for the abbreviation of a Brazilian state ("SP", "MG", ...), as typed.
bool EstadoConhecido(const QString &uf);

// True when ie is a valid registration of the state uf ("SP", "MG", ...);
// false for an unknown state.
bool Valida(const QString &uf, const QString &ie);

} // namespace InscricaoEstadual
