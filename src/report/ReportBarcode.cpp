/*
 * Encodes a digit string as Interleaved 2 of 5 element widths, and sums those widths into a symbol
 * width. symbolWidth calls interleaved2of5, so text that cannot be encoded gives a width of 0.
 */
#include "report/ReportBarcode.h"

namespace {
// Wide elements of each digit, from its first element: 1 = wide.
const char *const Patterns[]
    = { "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010" };
} // namespace

std::vector<bool> ReportBarcode::interleaved2of5(const QString &digits)
{
    if (digits.isEmpty())
        return {};
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return {};
    }
    // An odd count gets a leading zero, so "123" is encoded as "0123".
    const QString even = digits.size() % 2 ? u'0' + digits : digits;
    // Start pattern: four narrow elements.
    std::vector<bool> elements = { false, false, false, false };
    for (qsizetype i = 0; i < even.size(); i += 2) {
        const char *bars = Patterns[even.at(i).digitValue()];
        const char *spaces = Patterns[even.at(i + 1).digitValue()];
        // Interleaves the bar and space patterns element by element, giving 10 elements per pair.
        for (int k = 0; k < 5; ++k) {
            elements.push_back(bars[k] == '1');
            elements.push_back(spaces[k] == '1');
        }
    }
    // Stop pattern: wide bar, narrow space, narrow bar.
    elements.insert(elements.end(), { true, false, false });
    return elements;
}

double ReportBarcode::symbolWidth(const QString &digits, double narrowBar, double ratio)
{
    double width = 0.0;
    for (bool wide : interleaved2of5(digits))
        width += wide ? narrowBar * ratio : narrowBar;
    return width;
}
