#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QLineEdit;

// A date field typed by the clerk: a "dd/mm/aaaa" mask, so "01122026"
// becomes 01/12/2026 as it is typed. Reading it: an empty field is a date
// not given (an invalid QDate); an impossible date (31/02/2026) or one left
// half typed is refused with a warning naming the field, the focus goes
// back to it and nothing is returned.
namespace CampoData {

inline const QString Mascara = QStringLiteral("99/99/9999;_");

void Mascarar(QLineEdit &campo);
std::optional<QDate> Ler(QLineEdit &campo, const QString &nome);
// Without a warning: the date, an invalid date when empty, nothing when it
// cannot be read.
std::optional<QDate> LerCalado(const QLineEdit &campo);
// A date as the masked field shows it.
QString Texto(const QDate &dia);

} // namespace CampoData
