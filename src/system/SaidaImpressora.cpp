/*
 * Sends receipt bytes to a file or device, appended, or to a print queue through the lp command.
 * The choice depends on whether the trimmed destination contains a slash.
 */
#include "system/SaidaImpressora.h"

#include <QFile>
#include <QProcess>

bool SaidaImpressora::Escrever(const QString &destino, const QByteArray &dados)
{
    const QString nome = destino.trimmed();
    if (nome.isEmpty())
        return false;
    return EhCaminho(nome) ? EscreverArquivo(nome, dados) : EscreverFila(nome, dados);
}

bool SaidaImpressora::EhCaminho(const QString &destino)
{
    return destino.contains(QLatin1Char('/'));
}

bool SaidaImpressora::EscreverArquivo(const QString &caminho, const QByteArray &dados)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Success needs every byte written and the flush to succeed.
    return arquivo.write(dados) == dados.size() && arquivo.flush();
}

bool SaidaImpressora::EscreverFila(const QString &fila, const QByteArray &dados)
{
    QProcess lp;
    lp.start(QStringLiteral("lp"), { QStringLiteral("-d"), fila, QStringLiteral("-o"), QStringLiteral("raw") });
    if (!lp.waitForStarted())
        return false;
    lp.write(dados);
    lp.closeWriteChannel();
    if (!lp.waitForFinished())
        return false;
    // Only a normal exit with code 0 counts; a crash or lp's refusal of the queue gives false.
    return lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}
