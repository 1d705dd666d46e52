#pragma once

#include <QByteArray>
#include <QString>

// The single-byte code page of the configuration files, the error log and the
// database text (WIN1252).
namespace Windows1252 {
QString decode(const QByteArray &bytes);
// The text is composed first (NFC: "E" followed by a combining acute accent
// becomes "É"); characters still outside the code page become "?".
QByteArray encode(const QString &text);
// The first character of the text (composed) the code page cannot hold;
// empty when it holds them all.
QString unencodable(const QString &text);
} // namespace Windows1252
