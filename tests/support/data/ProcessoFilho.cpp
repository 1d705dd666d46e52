/*
 * Relaunches this same test executable with --papel and the given role, forwarding its error
 * channel, and waits until it has started.
 */
#include "support/data/ProcessoFilho.h"

void ProcessoFilho::Iniciar(QProcess &processo, const QString &papel, const QStringList &argumentos)
{
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(
        QCoreApplication::applicationFilePath(), QStringList { QStringLiteral("--papel"), papel } + argumentos);
    processo.waitForStarted();
}
