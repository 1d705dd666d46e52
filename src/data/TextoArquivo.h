#pragma once

#include <QByteArray>
#include <QString>

// The text of a file written on Windows (the ANSI code page, Windows-1252)
// or by a newer editor: a byte-order mark (UTF-8, UTF-16 little or big
// endian), or valid UTF-8 with characters beyond ASCII, is read as such;
// anything else as Windows-1252. Pure ASCII reads the same either way.
namespace TextoArquivo {
QString decodificar(const QByteArray &bytes);
} // namespace TextoArquivo
