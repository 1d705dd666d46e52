/*
 * Starts this executable again as a child process in a named role: --papel, then the role, then
 * its arguments. It also strips Qt's runtime-folder notice from a child's error output.
 */
#include "support/framework/ProcessoFilho.h"

void ProcessoFilho::Iniciar(QProcess &processo, const QString &papel, const QStringList &argumentos)
{
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(
        QCoreApplication::applicationFilePath(), QStringList { QStringLiteral("--papel"), papel } + argumentos);
    processo.waitForStarted();
}

QByteArray ProcessoFilho::Erros(QProcess &processo)
{
    QByteArray erros = processo.readAllStandardError();
    erros.replace("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'\n", "");
    return erros;
}
