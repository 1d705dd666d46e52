/*
 * Picks a folder that can be written: the given base first, then the user's data folder, creating
 * the subfolder under each and checking that it accepts writes.
 */
#include "framework/PastaUsuario.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString PastaDadosUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quorvant/Relvanta/");
}

QString PastaParaGravar(const QString &base, const QString &subpasta)
{
    for (const QString &raiz : QStringList { base, PastaDadosUsuario() }) {
        const QString pasta = raiz + subpasta + QLatin1Char('/');
        // mkpath also succeeds when the folder already exists, so the write check is what turns
        // away a read-only one.
        if (QDir().mkpath(pasta) && QFileInfo(pasta).isWritable())
            return pasta;
    }
    return {};
}
