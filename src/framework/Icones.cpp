/*
 * Looks an icon up by name in the desktop theme, building the fallback from the bundled 24- and
 * 48-pixel PNGs that exist for that name.
 */
#include "framework/Icones.h"

#include <QFile>

namespace Icones {

QIcon Icone(const QString &nome)
{
    QIcon proprio;
    for (const char *tamanho : { "24x24", "48x48" }) {
        const QString arquivo = QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(tamanho), nome);
        if (QFile::exists(arquivo))
            proprio.addFile(arquivo);
    }
    return QIcon::fromTheme(nome, proprio);
}

} // namespace Icones
