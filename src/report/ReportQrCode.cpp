#include "report/ReportQrCode.h"

#include <memory>
#include <zint.h>

namespace {

constexpr int LevelM = 2;
constexpr int FixedMask = 0;

struct DeleteSymbol
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

ReportQrCode::Modules ReportQrCode::encode(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return {};
    std::unique_ptr<zint_symbol, DeleteSymbol> symbol(ZBarcode_Create());
    if (!symbol)
        return {};
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = LevelM;
    symbol->input_mode = DATA_MODE;
    // One mask for every symbol instead of the best of eight by the penalty
    // rules: the symbol stays valid and reads as well, and encoding takes a
    // tenth of the time (thousands of booklet pages a run).
    symbol->option_3 = (FixedMask + 1) << 8;
    const int status
        = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
    if (status >= ZINT_ERROR || symbol->rows != symbol->width || symbol->width <= 0)
        return {};
    Modules modules;
    modules.size = symbol->width;
    modules.dark.resize(size_t(modules.size) * size_t(modules.size));
    for (int row = 0; row < modules.size; ++row) {
        const unsigned char *bits = symbol->encoded_data[row];
        for (int column = 0; column < modules.size; ++column)
            modules.dark[size_t(row) * size_t(modules.size) + size_t(column)] = (bits[column >> 3] >> (column & 7)) & 1;
    }
    return modules;
}
