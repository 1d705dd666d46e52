#pragma once

#include <QString>

// What a PDF reads as text, through poppler's pdftotext in layout mode.
namespace TextoPdf {

bool Disponivel();
// The text as pdftotext gives it (pages end in a form feed); the test
// program stops when pdftotext is missing.
QString Ler(const QString &arquivo);
// One printed line per line, one blank between words, no empty lines.
QString Linhas(const QString &arquivo);

} // namespace TextoPdf
