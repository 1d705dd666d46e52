/*
 * Loads Qt's qtbase translation for Portuguese (Brazil) from the folder where Qt's translations
 * are installed and installs it in the application only once, keeping the installed translator in
 * a function-level static.
 */
#include "framework/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool TraducoesQt::Instalar()
{
    static QTranslator *instalado = nullptr;
    if (instalado)
        return true;
    // Parented to the application; a failed load or install deletes it and leaves the static
    // empty, so a later call tries again.
    auto *tradutor = new QTranslator(QCoreApplication::instance());
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!tradutor->load(
            QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"), pasta)
        || !QCoreApplication::installTranslator(tradutor)) {
        delete tradutor;
        return false;
    }
    instalado = tradutor;
    return true;
}
