/*
 * Lists the folders where sistema.ini is looked for, picks the first that holds a relevant one,
 * and chooses where a new one goes. Every folder returned passes through ComBarra, so callers can
 * append a file name directly.
 */
#include "system/LocalizacaoConfiguracao.h"

#include <InformacaoVersao.h>

#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString ComBarra(const QString &pasta)
{
    // The slash is added only once: "a/" stays "a/", "a" becomes "a/".
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString PastaUsuario()
{
    return ComBarra(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        + QLatin1String(InformacaoVersao::NomeEmpresa) + QLatin1Char('/');
}

} // namespace

QStringList PastasConfiguracao(const QString &pastaPrograma)
{
    return { ComBarra(pastaPrograma), PastaUsuario(),
        QStringLiteral("/etc/") + QLatin1String(InformacaoVersao::NomeEmpresa) + QLatin1Char('/') };
}

QString LocalizarConfiguracao(const QStringList &pastas, const ChaveBanco &chave)
{
    for (const QString &pasta : pastas) {
        const IniFile ini(ComBarra(pasta) + QStringLiteral("sistema.ini"));
        // A file holding only the update notice's key also counts, so the folder is chosen even
        // before a database is named.
        if (ini.hasKey(chave.secao, chave.chave)
            || ini.hasKey(QStringLiteral("Atualização"), QStringLiteral("Situação")))
            return ComBarra(pasta);
    }
    return {};
}

QString PastaNovaConfiguracao(const QString &pastaPrograma)
{
    const QFileInfo programa(pastaPrograma);
    // A folder that does not exist or cannot be written falls back to the user's configuration
    // folder.
    return programa.isDir() && programa.isWritable() ? ComBarra(pastaPrograma) : PastaUsuario();
}
