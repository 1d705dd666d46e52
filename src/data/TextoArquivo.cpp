/*
 * Picks an encoding for raw file bytes in a fixed order. Byte-order marks come first, then a
 * strict UTF-8 trial, then Windows-1252 as the fallback.
 */
#include "data/TextoArquivo.h"

#include "data/Windows1252.h"

#include <QStringDecoder>

#include <algorithm>

QString TextoArquivo::decodificar(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    // The trial runs only when some byte is 0x80 or above. Any UTF-8 decoding error, such as a
    // lone accented Windows-1252 byte, rejects the UTF-8 reading.
    if (std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; })) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
    }
    return Windows1252::decode(bytes);
}
