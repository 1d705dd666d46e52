#pragma once

#include <QByteArray>
#include <QString>

// The single-byte code page of the configuration files, the error log and the
// database text (WIN1252).
namespace Windows1252 {
QString decode(const QByteArray &bytes);
// Characters outside the code page become "?".
QByteArray encode(const QString &text);
} // namespace Windows1252
