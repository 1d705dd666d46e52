#pragma once

#include <QString>
#include <vector>

// Interleaved 2 of 5 without check digit: digits in pairs, the first of a
// pair in the bars and the second in the spaces, each as five elements of
// which two are wide; start pattern narrow bar, space, bar, space; stop
// pattern wide bar, narrow space, narrow bar. An odd count of digits gets a
// leading zero.
namespace ReportBarcode {
// The elements from the start pattern's first bar, alternately bar and
// space: true for wide. Empty for text that is not all digits or is empty.
std::vector<bool> interleaved2of5(const QString &digits);
// Width of the symbol in mm (0 when the digits cannot be encoded).
double symbolWidth(const QString &digits, double narrowBar, double ratio);
} // namespace ReportBarcode
