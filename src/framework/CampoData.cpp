/*
 * Helpers for the masked date field. The mask is applied without losing the text already typed,
 * and a field holding only separators and blanks reads as no date at all.
 */
#include "framework/CampoData.h"

#include "data/Formats.h"
#include "framework/CampoNumerico.h"

#include <QLineEdit>

namespace CampoData {

void Mascarar(QLineEdit &campo)
{
    const QString texto = campo.text();
    campo.setInputMask(Mascara);
    // The text is read before and written back after, so a date already in the field survives the
    // new mask.
    campo.setText(texto);
}

std::optional<QDate> LerCalado(const QLineEdit &campo)
{
    QString texto = campo.text();
    // An untouched masked field reads as little more than its separators. Once the slashes are
    // removed only blanks remain, and the date counts as not given rather than as unreadable.
    texto.remove(QLatin1Char('/'));
    if (texto.trimmed().isEmpty())
        return QDate();
    const QDate dia = Formats::parseDate(campo.text());
    if (!dia.isValid())
        return std::nullopt;
    return dia;
}

std::optional<QDate> Ler(QLineEdit &campo, const QString &nome)
{
    const std::optional<QDate> dia = LerCalado(campo);
    if (dia)
        return dia;
    AvisarCampo(campo,
        QStringLiteral("%1: \"%2\" não é uma data válida. Digite como dd/mm/aaaa (31/01/2024).")
            .arg(nome, campo.text().trimmed()));
    return std::nullopt;
}

QString Texto(const QDate &dia)
{
    return Formats::date(dia);
}

} // namespace CampoData
