#include "framework/PastaUsuario.h"

#include <QStandardPaths>

QString PastaDadosUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quorvant/Relvanta/");
}
