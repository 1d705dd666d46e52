#pragma once

class QPrinter;
class ReportDocument;

// Prints a laid-out report at its exact paper size, without printer
// margins: the pages the printer's range asks for (all by default).
bool ImprimirRelatorio(const ReportDocument &documento, QPrinter &impressora);
