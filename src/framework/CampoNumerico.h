#pragma once

#include "data/NumeroDigitado.h"

#include <QString>

#include <optional>

class QLineEdit;

// A number typed into a line edit, read by the program's one rule
// (NumeroDigitado). When the text cannot be read the clerk is warned with
// the field's name and the form expected, the focus goes back to the field
// and nothing is returned: the caller leaves its totals as they were.
std::optional<Money> LerCampoNumerico(QLineEdit &campo, const QString &nome, NumeroDigitado::Regra regra);

// Warns of a refused text in the field (once, should the warning make the
// field finish its editing again) and gives the focus back to it.
void AvisarCampo(QLineEdit &campo, const QString &mensagem);

// The same without a warning: for checks that run on every keystroke.
std::optional<Money> LerCampoNumericoCalado(const QLineEdit &campo, NumeroDigitado::Regra regra);
