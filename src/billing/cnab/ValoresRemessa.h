#pragma once

#include "billing/cnab/ArquivoCnab.h"
#include "billing/cnab/RegistroFixo.h"

// The values a remittance's records are written from, by field name, the
// same whatever the layout: the account's and each title's.
namespace Cnab {

Valores ValoresBeneficiario(const Remessa &remessa, const char *banco, const char *nomeBanco);

// Why a title cannot go to the bank ("Título NF-1: ..."), empty when it can.
QString ProblemaTitulo(const TituloRemessa &titulo);

// Sets the title's values over those of the previous title.
void ValoresTitulo(const TituloRemessa &titulo, const char *movimento, Valores &valores);

} // namespace Cnab
