#pragma once

#include "system/planilhas/Planilha.h"

// Writes a workbook of one sheet ("Planilha1") in the Office Open XML format
// with QuaZip: a row per line, cells as Planilha holds them (texts, numbers,
// booleans, dates as "dd/mm/yyyy", date-times as "dd/mm/yyyy hh:mm"; an
// empty cell is not written). Texts go to the shared strings, or into the
// cells when textosNaCelula. libxlsxwriter is not used: its minizip and
// QuaZip's share symbol names, and in one process the one loaded first
// serves both (a crash inside the other).
namespace EscritaXlsx {
// How the sheet looks: its name, a bold first row (headings), the columns'
// widths in characters (none: the spreadsheet's own).
struct Formato
{
    QString folha = QStringLiteral("Planilha1");
    bool titulosEmNegrito = false;
    QVector<int> larguras;
    bool textosNaCelula = false;
};
bool escrever(const QString &caminho, const QVector<Planilha::Linha> &linhas, bool textosNaCelula = false);
bool escrever(const QString &caminho, const QVector<Planilha::Linha> &linhas, const Formato &formato);
} // namespace EscritaXlsx
