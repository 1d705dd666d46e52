/*
 * Formats an error entry and appends it to the day's log file. Each base folder is tried in order,
 * and the entry goes to the standard error stream when none takes it. The entry is encoded once
 * before any folder is tried, so every attempt writes the same bytes.
 */
#include "system/LogErros.h"

#include "framework/PastaUsuario.h"

#include "data/Windows1252.h"
#include "framework/services/Services.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>

LogErros::LogErros(QStringList pastasBase)
    : m_pastasBase(std::move(pastasBase))
{
}

QByteArray LogErros::MontarEntrada(const CabecalhoLog &c, const QStringList &linhasErro, const QDateTime &momento)
{
    const QString crlf = QStringLiteral("\r\n");
    QString texto = crlf;
    texto += momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" - Módulo: ") + c.modulo
        + QStringLiteral(" - Formulário: ") + c.formulario + QStringLiteral(" - Versão: ") + c.versao
        + QStringLiteral(" - Computador: ") + c.computador + QStringLiteral(" - Usuário: ") + c.usuario + crlf;
    texto += crlf;
    for (const QString &linha : linhasErro)
        texto += linha + crlf;
    texto += crlf;
    // A line of 82 "=" characters closes each entry, separating it from the next in the same file.
    texto += QString(82, QLatin1Char('=')) + crlf;
    return Windows1252::encode(texto);
}

QString LogErros::PastaAlternativa()
{
    return PastaDadosUsuario();
}

QString LogErros::Gravar(const CabecalhoLog &cabecalho, const QStringList &linhasErro) const
{
    const QString nomeArquivo = QStringLiteral("log_")
        + Services::clock().now().date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
    const QByteArray entrada = MontarEntrada(cabecalho, linhasErro, Services::clock().now());
    for (const QString &base : m_pastasBase) {
        const QString pasta = base + QStringLiteral("log/");
        // An existing folder is no error for mkpath; a folder that cannot be made shows up as the
        // open failing, and the next base is tried.
        QDir().mkpath(pasta);
        QFile arquivo(pasta + nomeArquivo);
        // A short write counts as failure, like a failed open, and moves on to the next folder.
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::Append) && arquivo.write(entrada) == entrada.size())
            return arquivo.fileName();
    }
    // Reached when every folder failed, or when the folder list is empty.
    std::fwrite(entrada.constData(), 1, size_t(entrada.size()), stderr);
    return {};
}
