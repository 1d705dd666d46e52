#pragma once

#include <QString>
#include <vector>

// QR Code symbols (error correction level M, mask 0) of a text taken as
// UTF-8 bytes.
namespace ReportQrCode {

// The quiet zone, in modules, on each side of the symbol.
inline constexpr int QuietZone = 4;

// The dark modules of a symbol, row by row; size 0 when the text is empty
// or too long for a QR Code.
struct Modules
{
    int size = 0;
    std::vector<bool> dark;
    bool at(int row, int column) const { return dark[size_t(row) * size_t(size) + size_t(column)]; }
};
Modules encode(const QString &text);

} // namespace ReportQrCode
