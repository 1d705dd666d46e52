#pragma once

#include <QString>

class Report;

// What a generated report prints, read back from its PDF.
namespace TextoRelatorio {
// The report generated and written to the file as PDF, then its printed
// lines (TextoPdf::Linhas); a text naming the error when it fails.
QString Linhas(Report &relatorio, const QString &arquivo);
} // namespace TextoRelatorio
