#pragma once

#include "system/planilhas/Planilha.h"

#include <QString>

// Reads the first sheet of an Office Open XML workbook (".xlsx"): the sheet
// named first in xl/workbook.xml, found through the workbook's
// relationships; shared strings (rich-text runs joined, phonetic runs left
// out), inline strings, formula results, numbers, booleans and dates (a
// number whose cell style has a date or time format, from the 1900 or the
// 1904 date system). Cells are placed by their reference, so empty cells
// before them are kept as empty.
namespace PlanilhaXlsx {

Planilha ler(const QString &caminho, const Planilha::Limites &limites = {});

enum class TipoNumero { Numero, Data, DataHora, Hora };
// What a number format shows: built-in formats by their id, custom ones by
// their code (date and time letters outside quotes, escapes and brackets).
TipoNumero tipoDoFormato(int id, const QString &codigo);
// The date and time of a serial number (days since the epoch of the date
// system, the fraction being the time of day); invalid when out of range.
QDateTime dataDoSerial(double serial, bool base1904);

} // namespace PlanilhaXlsx
