#pragma once

#include <QStandardPaths>
#include <QString>
#include <QTest>

// The outside programs some tests read their results with (pdftotext,
// pdftoppm, zbarimg...). scripts/bootstrap installs them, so a missing one
// fails the test instead of passing it over.
namespace Programas {
inline bool Instalado(const char *programa)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty();
}
} // namespace Programas

// Fails the test function when the program is not installed; the package
// is the one scripts/bootstrap installs it from.
#define EXIGIR_PROGRAMA(programa, pacote)                                                                              \
    QVERIFY2(Programas::Instalado(programa), programa " (" pacote ") is missing: scripts/bootstrap installs it")
