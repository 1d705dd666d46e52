#pragma once

#include "data/Money.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>
#include <QVector>

#include <optional>
#include <variant>

// Fixed-width records of the bank files, driven by field descriptions: a
// field has a name, its first position (1-based, as the manuals count), its
// width and its kind. A layout is a list of fields; a bank's differences are
// another list laid over it (see Sobrepor).
namespace Cnab {

enum class Tipo {
    Numerico, // digits, zeros on the left
    Alfa, // upper case without accents, blanks on the right; cut to its width
    Identificador, // as Alfa, but never cut: a code that does not fit is refused
    Data8, // DDMMAAAA; zeros when no date
    Data6, // DDMMAA; zeros when no date
    Hora6, // HHMMSS
    Dinheiro // cents, zeros on the left
};

struct Campo
{
    const char *nome; // the name the writer's values and the reader use
    int inicio; // first position, 1-based
    int tamanho;
    Tipo tipo;
    const char *fixo = nullptr; // the value always written, when the layout fixes it
};

// The fields of base with every field of ajustes laid over them: a field of
// base that shares a position with one of ajustes gives way to it. The
// result is ordered by position.
QVector<Campo> Sobrepor(const QVector<Campo> &base, const QVector<Campo> &ajustes);

using Valor = std::variant<QString, qint64, Money, QDate, QTime>;
using Valores = QHash<QLatin1String, Valor>; // keys: the fields' names (literals)

// One record of largura bytes: every field from valores (by name; the
// field's fixed value or blanks/zeros when absent), positions no field
// covers are blanks. Alphanumeric text (names, addresses) is cut to its
// width; an identifier, a number or an amount that does not fit sets erro
// (in Portuguese) instead.
QByteArray EscreverRegistro(const QVector<Campo> &campos, int largura, const Valores &valores, QString *erro);

// Reading one record's fields (the record is known to be long enough).
const Campo *AcharCampo(const QVector<Campo> &campos, const char *nome);
QByteArrayView Bruto(const QByteArray &registro, const Campo &campo); // into registro
QString Texto(const QByteArray &registro, const Campo &campo); // trimmed
std::optional<qint64> Numero(const QByteArray &registro, const Campo &campo); // blanks: 0
std::optional<Money> Dinheiro(const QByteArray &registro, const Campo &campo); // blanks: zero
QDate Data(const QByteArray &registro, const Campo &campo); // null when zeros or invalid

// Text as the banks take it: upper case, without accents, printable ASCII.
QString TextoBancario(const QString &texto);

// "posições 18 a 22"
QString Posicoes(const Campo &campo);

} // namespace Cnab
