/*
 * Checks and stores a workstation's first choice of database. Conferir validates the answer
 * without touching anything. Testar goes on to make the folder of a new file, or to open and close
 * a connection to an existing database. TextoIni and Gravar then write the sistema.ini the suite
 * reads. Localizacao turns the choice into the connection string used both for the test and for
 * the ini's Dir key.
 */
#include "system/ConfiguracaoInicial.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Windows1252.h"
#include "framework/PastaUsuario.h"
#include "system/RespostaErroBanco.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString EscolhaConfiguracao::Localizacao() const
{
    if (tipo != Tipo::Servidor)
        return arquivo.trimmed();
    // Port 3050 is left out, and any other port follows the server after a slash: server "db",
    // port 3051 and file "/d/base.fdb" give "db/3051:/d/base.fdb".
    const QString host
        = porta == 3050 ? servidor.trimmed() : servidor.trimmed() + QLatin1Char('/') + QString::number(porta);
    return host + QLatin1Char(':') + arquivo.trimmed();
}

namespace ConfiguracaoInicial {

QString ArquivoPadrao()
{
    return PastaDadosUsuario() + QStringLiteral("relvanta.fdb");
}

QString Conferir(const EscolhaConfiguracao &escolha)
{
    const QString arquivo = escolha.arquivo.trimmed();
    switch (escolha.tipo) {
    case EscolhaConfiguracao::Tipo::BancoNovo:
        // A new database must be an absolute path that does not exist yet; an existing file is
        // sent to the other choice instead.
        if (arquivo.isEmpty() || !QDir::isAbsolutePath(arquivo))
            return QStringLiteral("Informe o caminho completo do novo banco de dados.");
        if (QFileInfo::exists(arquivo))
            return QStringLiteral("Já existe um arquivo em %1.\r\rEscolha \"Arquivo existente\" para usá-lo.")
                .arg(arquivo);
        return {};
    case EscolhaConfiguracao::Tipo::ArquivoExistente:
        if (!QFileInfo(arquivo).isFile())
            return QStringLiteral("O arquivo %1 não foi encontrado.").arg(arquivo);
        return {};
    case EscolhaConfiguracao::Tipo::Servidor:
        if (escolha.servidor.trimmed().isEmpty())
            return QStringLiteral("Informe o nome ou o endereço do servidor.");
        // Colon and slash are refused because Localizacao itself adds them around the port and the
        // file.
        if (escolha.servidor.contains(QLatin1Char(':')) || escolha.servidor.contains(QLatin1Char('/')))
            return QStringLiteral("Informe só o nome ou o endereço do servidor; a porta tem campo próprio.");
        if (escolha.porta < 1 || escolha.porta > 65535)
            return QStringLiteral("A porta deve estar entre 1 e 65535.");
        if (arquivo.isEmpty())
            return QStringLiteral("Informe o caminho do banco de dados no servidor.");
        return {};
    }
    return {};
}

QString Testar(const EscolhaConfiguracao &escolha)
{
    const QString problema = Conferir(escolha);
    if (!problema.isEmpty())
        return problema;
    if (escolha.tipo == EscolhaConfiguracao::Tipo::BancoNovo) {
        const QString pasta = QFileInfo(escolha.arquivo.trimmed()).absolutePath();
        // mkpath succeeds when the folder already exists; the writable check catches a folder that
        // exists but cannot take the new file.
        if (!QDir().mkpath(pasta) || !QFileInfo(pasta).isWritable())
            return QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta);
        return {};
    }
    ConnectionSettings configuracao;
    configuracao.location = escolha.Localizacao();
    configuracao.password = escolha.senha;
    QString mensagem;
    Connection conexao;
    // Only the first error is kept, as the start-up's message built for this location.
    conexao.setErrorHandler([&](const DatabaseError &erro) {
        if (mensagem.isEmpty())
            mensagem = RespostaParaErro(erro, false, configuracao.location).mensagem;
    });
    // An open that succeeds proves the answer; the connection is closed at once.
    if (conexao.open(configuracao)) {
        conexao.close();
        return {};
    }
    return mensagem.isEmpty() ? QStringLiteral("Não foi possível conectar ao banco de dados.") : mensagem;
}

QByteArray TextoIni(const EscolhaConfiguracao &escolha)
{
    const QString crlf = QStringLiteral("\r\n");
    QString texto = QStringLiteral("[Dados]") + crlf + QStringLiteral("Dir=") + escolha.Localizacao() + crlf;
    // A server choice with an empty password writes no Senha key, leaving the start-up to fall
    // back to ISC_PASSWORD.
    if (escolha.tipo == EscolhaConfiguracao::Tipo::Servidor && !escolha.senha.isEmpty())
        texto += QStringLiteral("Senha=") + escolha.senha + crlf;
    // The workstation and a local database share one clock.
    if (escolha.tipo != EscolhaConfiguracao::Tipo::Servidor)
        texto += crlf + QStringLiteral("[Sistema]") + crlf + QStringLiteral("AjustarDataHora=0") + crlf;
    return Windows1252::encode(texto);
}

QString Gravar(const QString &pasta, const EscolhaConfiguracao &escolha)
{
    const QString caminho = QDir(pasta).filePath(QStringLiteral("sistema.ini"));
    // The sections a sistema.ini there already has (a printer's) stay after the new ones.
    QByteArray texto = TextoIni(escolha);
    // The old file is read whole before QSaveFile replaces it, so its sections end up after the
    // new [Dados] section, with a blank line between.
    QFile existente(caminho);
    if (existente.exists()) {
        if (!existente.open(QIODevice::ReadOnly))
            return QStringLiteral("Não foi possível ler %1.").arg(caminho);
        texto += "\r\n" + existente.readAll();
    }
    QSaveFile arquivo(caminho);
    // QSaveFile writes to a temporary file and replaces sistema.ini only on commit, so a failed
    // write leaves the old file as it was.
    if (!QDir().mkpath(pasta) || !arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto) < 0 || !arquivo.commit())
        return QStringLiteral("Não foi possível gravar %1.").arg(caminho);
    return {};
}

} // namespace ConfiguracaoInicial
