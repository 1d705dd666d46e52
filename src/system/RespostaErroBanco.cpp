/*
 * Turns a database error into what the user is told and what the program does next.
 * CodigoParaResposta picks the code to act on, and RespostaParaErroBanco maps that code to a
 * message, kind and action. CausaErroBanco adds, when the error shows it, why the database file
 * could not be opened. RespostaParaErro runs the three in that order.
 */
#include "system/RespostaErroBanco.h"

#include "data/AttachTimeLimit.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QFileInfo>

#include <cerrno>

// The code reported for an attach that timed out must be the one answered with the locked-database
// message; the build fails if the two ever differ.
static_assert(CodigoErroBanco::BancoLocalTravado == AttachTimeLimit::AttachTimedOut);

RespostaErroBanco RespostaParaErroBanco(long codigo, const QString &caminhoBanco)
{
    using A = RespostaErroBanco::Acao;
    namespace C = CodigoErroBanco;
    // Errors stop the program unless told otherwise; warnings always let it continue.
    const auto erro = [](const char *texto, A acao = A::Parar) {
        return RespostaErroBanco { MessageType::Error, QString::fromUtf8(texto), acao };
    };
    const auto aviso = [](const char *texto) {
        return RespostaErroBanco { MessageType::Warning, QString::fromUtf8(texto), A::Continuar };
    };
    switch (codigo) {
    case C::InconsistenciaInterna:
        return erro("O banco de dados parece estar inconsistente.\r\rPor favor, contacte o administrador do sistema.");
    case C::BancoCorrompido:
        return erro("O banco de dados parece estar corrompido.\r\rPor favor, contacte o administrador do sistema.");
    case C::Impasse:
        return aviso("Este registro está em uso por outro usuário. Clique OK para continuar");
    case C::ConflitoBloqueio:
        return aviso("Ocorreu uma atualização simultânea de registro.");
    case C::ServidorIndisponivel:
        return erro(
            "Servidor de banco de dados Firebird não disponível.\rPor favor, contacte o administrador do sistema.");
    case C::Corrompido:
        return erro("O banco de dados está corrompido.\r\rPor favor, contacte o administrador do sistema.");
    case C::ChaveEstrangeira:
        return aviso("Houve uma violação de integridade no sistema. Não é possível realizar esta operação.");
    case C::ChaveDuplicada:
        return aviso("Não é possível confirmar um registro duplicado. Clique OK para continuar");
    case C::ServidorNaoEncontrado:
        return erro("O endereço IP do servidor especificado no arquivo INI não foi encontrado.\r\rPor favor, "
                    "contacte o administrador da rede.");
    // Built by hand because its message takes the database location, which the text-only helpers
    // cannot join.
    case C::FalhaRede:
        return { MessageType::Error,
            QStringLiteral("Não foi possível conectar ao banco:") + caminhoBanco
                + QStringLiteral("\r\rPor favor, contacte o administrador da rede."),
            A::Parar };
    case C::BancoLocalTravado:
        return erro("O banco de dados local não respondeu.\r\rOutra cópia do Relvanta neste computador foi "
                    "encerrada de forma anormal e deixou travado o controle de acesso ao banco de dados.\r\r"
                    "Feche todas as cópias do Relvanta abertas neste computador (as que não responderem, encerre "
                    "pelo gerenciador de tarefas) e abra o programa novamente.");
    case C::ConexaoPerdida:
        // The only answer that asks a question: the caller offers to connect again.
        return { MessageType::Confirmation,
            QStringLiteral("A conexão com o banco de dados foi perdida. Deseja reconectar?"), A::OferecerReconexao };
    // Any code not listed here stops the program with a general message.
    default:
        return erro("Ocorreu uma inconsistência ao realizar esta operação.\r\rA execução do sistema será "
                    "interrompida neste momento.\r\rPor favor, comunique esta ocorrência ao administrador do "
                    "sistema.");
    }
}

long CodigoParaResposta(const DatabaseError &erro, bool sessaoAberta)
{
    namespace C = CodigoErroBanco;
    // Checked before the session state, so a failed host lookup gets its own message whether or
    // not a session was open.
    if (erro.hasCode(C::ServidorNaoEncontrado))
        return C::ServidorNaoEncontrado;
    if (!sessaoAberta)
        return erro.code;
    // With an open session, any of these codes anywhere in the error becomes ConexaoPerdida. For
    // example, a read failure after the server restarted yields the reconnect offer instead of the
    // general stop.
    for (long queda : { C::ConexaoPerdida, C::ConexaoInterrompida, C::FalhaLeitura, C::FalhaEscrita, C::FalhaRede,
             C::SessaoEncerrada }) {
        if (erro.hasCode(queda))
            return C::ConexaoPerdida;
    }
    return erro.code;
}

namespace {

// The cause of an input/output error on the database file.
QString CausaErroArquivo(const DatabaseError &erro, const QString &caminhoBanco)
{
    // The operating system's error number decides the wording. For example, ENOENT for a local
    // path whose folder is missing names the folder; otherwise it names the file.
    switch (erro.systemError) {
    case ENOENT: {
        const QString pasta = QFileInfo(caminhoBanco).path();
        if (Connection::isLocalPath(caminhoBanco) && !QFileInfo(pasta).isDir())
            return QStringLiteral("Pasta não encontrada: ") + pasta;
        return QStringLiteral("Arquivo não encontrado: ") + caminhoBanco;
    }
    case EACCES:
    case EPERM:
        return QStringLiteral("Sem permissão para abrir: ") + caminhoBanco;
    case EISDIR:
        return QStringLiteral("O arquivo não é um banco de dados válido: ") + caminhoBanco;
    // With no system error, only the internal message code gives a cause; any other case gives
    // none.
    case 0:
        // A file shorter than its own header says.
        if (erro.hasCode(CodigoErroBanco::MensagemInterna))
            return QStringLiteral("O arquivo não é um banco de dados válido: ") + caminhoBanco;
        break;
    default:
        break;
    }
    return {};
}

} // namespace

QString CausaErroBanco(const DatabaseError &erro, const QString &caminhoBanco)
{
    namespace C = CodigoErroBanco;
    // Checked in this order, so a file in use is reported before format or file errors.
    if (erro.hasCode(C::AbertoPorOutraInstancia))
        return QStringLiteral("O arquivo está em uso por outro programa ou usuário: ") + caminhoBanco;
    if (erro.hasCode(C::FormatoInvalido))
        return QStringLiteral("O arquivo não é um banco de dados válido: ") + caminhoBanco;
    if (erro.hasCode(C::ErroArquivo))
        return CausaErroArquivo(erro, caminhoBanco);
    return {};
}

RespostaErroBanco RespostaParaErro(const DatabaseError &erro, bool sessaoAberta, const QString &caminhoBanco)
{
    RespostaErroBanco resposta = RespostaParaErroBanco(CodigoParaResposta(erro, sessaoAberta), caminhoBanco);
    const QString causa = CausaErroBanco(erro, caminhoBanco);
    // The cause goes after a blank line, so the base message stays first.
    if (!causa.isEmpty())
        resposta.mensagem += QStringLiteral("\r\r") + causa;
    return resposta;
}
