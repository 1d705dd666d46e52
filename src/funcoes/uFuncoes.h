#pragma once

#include "data/Money.h"
#include "framework/EnvioEmail.h"
#include "framework/services/SistemaOperacional.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

// General functions shared by every subsystem: cent rounding, text padding
// and cleaning, CPF/CNPJ check digits, two operating-system calls, and the
// check-digit and formatting functions of the bank payment slip. None keeps
// state. Texts are single-byte Windows-1252 texts carried in QString.

// ---- General helpers --------------------------------------------------------

// Whole cents, halves away from zero (2.345 -> 2.35; -2.345 -> -2.35).
Money Arredondar(Money valor);

// Strips characters with code 32 or less from both ends, then puts blanks in
// front up to largura characters. A longer text is never cut.
QString CompletarEspacos(const QString &texto, int largura);

// Replaces the accented vowels and the cedilla with their plain letters;
// every other character (Ñ, Å, Æ, Ø, ...) is kept. The length is unchanged.
QString RemoverAcentos(const QString &texto);

// The characters '0' to '9' of texto, in order.
QString SomenteNumeros(const QString &texto);

QString SubstituirCaractere(const QString &texto, QChar de, QChar para);

// "999.999.999-99" or eleven digits, with valid check digits.
bool ValidarCPF(const QString &texto);
// "##.###.###/####-##" or fourteen characters, with valid check digits; the
// twelve first may be letters (the alphanumeric CNPJ), lower-case taken as
// upper-case.
bool ValidarCNPJ(const QString &texto);
// The edit masks of the document fields. A CNPJ takes letters or digits in
// its twelve first places (upper-cased as typed) and digits in the last two.
inline const QString MascaraEdicaoCPF = QStringLiteral("###.###.###-##");
inline const QString MascaraEdicaoCNPJ = QStringLiteral(">aa.aaa.aaa/aaaa-##");

// EnviarEmail, which sends a message with the company's mail settings, lives
// with the mail sender (framework/EnvioEmail.h).

// AcertarRelogio and NomeComputador, the two operating-system calls, live
// with the services (framework/services/SistemaOperacional.h).

// ---- Bank-slip digits -------------------------------------------------------

// Raised by the check-digit functions when a character of their input is not
// a decimal digit.
class DigitoInvalido : public std::invalid_argument
{
public:
    explicit DigitoInvalido(const QString &texto);
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

// The rightmost n characters of n zeros followed by texto: pads on the left
// with zeros, or drops leftmost characters of a longer text.
QString CompletarZeros(const QString &texto, int n);

// The four-digit due-date factor of the barcode: "0000" before 1997-10-07;
// days since 1997-10-07 up to 2025-02-21 ("9999"); from 2025-02-22 the banks
// restart at 1000 and wrap every 9000 days.
QString FatorVencimento(const QDate &data);

// The value with two decimals (halves away from zero) and no separator, the
// whole part zero-padded or cut so the text has largura characters.
QString ValorCodigoBarras(Money valor, int largura);

// Check digits over a text of decimal digits; each throws DigitoInvalido for
// any other character.
QString Modulo10(const QString &digitos); // weights 2,1,2,...; digits of products added
QString Modulo11(const QString &digitos); // weights 2..9; remainders 0 and 1 give "1"
QString Modulo11Zero(const QString &digitos); // weights 2..9; remainders 0 and 1 give "0"
QString Modulo11Base7(const QString &digitos); // weights 2..7; remainder 1 gives "P"

// The 43 digits with the general check digit (Modulo11) inserted as the 5th.
QString InserirDigitoBarras(const QString &s43);

// The 54-character digitable line of bank (3) + "9" + free field (25) +
// general check digit + due-date factor (4) + value (10).
QString LinhaDigitavel(const QString &s44);
