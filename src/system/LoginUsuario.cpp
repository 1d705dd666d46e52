/*
 * Checks a user's name and password against the module's user table, applies the account flags,
 * loads the signed-in user into the module and stores a new password in the form the database
 * requires. Conferir positions tblUsuarios on the user's row. Entrar, PreencherUsuarioAtual and
 * GravarNovaSenha then read or edit that current row, so they rely on it being located first.
 * AcessoAoModulo reads IdGrupoAtual, which PreencherUsuarioAtual sets.
 */
#include "system/LoginUsuario.h"

#include "framework/services/Services.h"
#include "system/SenhaUsuario.h"
#include "system/udtmSistema.h"

namespace {

bool localizarUsuario(Dataset &usuarios, const QString &nome)
{
    const QString campo = QStringLiteral("TX_USUARIO");
    // Tries the name in upper case, then lower, then as typed, and the first match wins; e.g.
    // "Ana" is looked up as "ANA", "ana" and "Ana".
    return usuarios.locate(campo, nome.toUpper()) || usuarios.locate(campo, nome.toLower())
        || usuarios.locate(campo, nome);
}

// The program's own right, which every user needs.
const QString DireitoModulo = QStringLiteral("RLV");

} // namespace

QString LoginUsuario::Mensagem(Resultado resultado)
{
    switch (resultado) {
    case Resultado::UsuarioInexistente:
        return QStringLiteral("USUÁRIO INEXISTENTE");
    case Resultado::SenhaIncorreta:
        return QStringLiteral("SENHA INCORRETA");
    case Resultado::ContaBloqueada:
        return QStringLiteral("Conta de usuário bloqueada");
    case Resultado::ContaDesativada:
        return QStringLiteral("Conta de usuário desativada");
    case Resultado::SemAcessoAoModulo:
        return QStringLiteral("Este usuário não tem acesso a este módulo");
    case Resultado::Aceito:
        break;
    }
    // Aceito has no message, so the result is an empty string.
    return {};
}

LoginUsuario::Resultado LoginUsuario::Entrar(TdtmSistema &sistema, const QString &usuario, const QString &senha)
{
    const Resultado resultado = Conferir(sistema, usuario, senha);
    if (resultado != Resultado::Aceito)
        return resultado;
    const Dataset &linha = *sistema.tblUsuarios;
    const auto marcada
        = [&linha](const char *coluna) { return linha.value(QLatin1String(coluna)).toString() == QLatin1String("S"); };
    // Checked only after the password, so the account state is told just to someone who knows it;
    // blocked is reported before disabled when both are set.
    if (marcada("TP_BLOQUEADA"))
        return Resultado::ContaBloqueada;
    if (marcada("TP_DESATIVADA"))
        return Resultado::ContaDesativada;
    PreencherUsuarioAtual(sistema);
    return Resultado::Aceito;
}

LoginUsuario::Resultado LoginUsuario::AcessoAoModulo(TdtmSistema &sistema)
{
    // The three access tables are opened and the current group located before VerificarAcesso is
    // asked about the module's right.
    sistema.tblAcessos->open();
    sistema.tblGrupos->open();
    sistema.tblGruposAcessos->open();
    sistema.tblGrupos->locate(QStringLiteral("ID_GRUPO"), sistema.IdGrupoAtual);
    return sistema.VerificarAcesso(DireitoModulo) ? Resultado::Aceito : Resultado::SemAcessoAoModulo;
}

LoginUsuario::Resultado LoginUsuario::Conferir(TdtmSistema &sistema, const QString &usuario, const QString &senha)
{
    Dataset &usuarios = *sistema.tblUsuarios;
    // A table that is inactive and cannot be opened is reported as an unknown user.
    if (!usuarios.isActive() && !usuarios.open())
        return Resultado::UsuarioInexistente;
    if (!localizarUsuario(usuarios, usuario))
        return Resultado::UsuarioInexistente;
    // TX_SENHA is passed to SenhaUsuario::Conferir as stored, hash or clear text.
    if (!SenhaUsuario::Conferir(senha, usuarios.value(QStringLiteral("TX_SENHA")).toString()))
        return Resultado::SenhaIncorreta;
    return Resultado::Aceito;
}

void LoginUsuario::PreencherUsuarioAtual(TdtmSistema &sistema)
{
    const Dataset &u = *sistema.tblUsuarios;
    sistema.IdGrupoAtual = u.value(QStringLiteral("ID_GRUPO")).toInt();
    sistema.IdUsuarioAtual = u.value(QStringLiteral("ID_USUARIO")).toInt();
    sistema.CentrosCustoUsuario = u.value(QStringLiteral("TP_CENTROSCUSTO")).toString();
    sistema.NomeUsuarioAtual = u.value(QStringLiteral("TX_NOME")).toString();
    sistema.AvisoBackupUsuario = u.value(QStringLiteral("TP_AVISO_BACKUP")).toString();
    // Kept as a QVariant, so a null employee stays apart from 0.
    sistema.IdFuncionarioAtual = u.value(QStringLiteral("ID_FUNCIONARIO"));
}

bool LoginUsuario::GravarNovaSenha(
    TdtmSistema &sistema, const QString &senha, const QString &confirmacao, const FormaSenha::GeradorHash &gerarHash)
{
    // The form is read from the database on each change, so every workstation stores passwords the
    // same way.
    const FormaSenha forma = FormaSenha::DoBanco(sistema.IBODatabase);
    const auto gravar = [&](const QString &texto) {
        // With no generator given, the one-argument textoGravado is used, which hashes with
        // SenhaUsuario::GerarHash.
        return gerarHash ? forma.textoGravado(texto, gerarHash) : forma.textoGravado(texto);
    };
    const std::optional<QString> gravada = gravar(senha);
    // The confirmation is converted only when the password was; TX_SENHA2 then receives the
    // confirmation's own stored text.
    const std::optional<QString> confirmada = gravada ? gravar(confirmacao) : std::nullopt;
    if (!gravada || !confirmada) {
        // The message explains the value that failed: the confirmation when the password passed,
        // otherwise the password.
        Services::prompter().message(MessageType::Error, forma.motivoRecusa(gravada ? confirmacao : senha));
        return false;
    }
    Dataset &usuario = *sistema.tblUsuarios;
    // Edits the row Conferir located; a failed edit returns false without a message.
    if (!usuario.edit())
        return false;
    usuario.setValue(QStringLiteral("TX_SENHA"), *gravada);
    usuario.setValue(QStringLiteral("TX_SENHA2"), *confirmada);
    // The TP_ALTERAR_LOGON flag is set to "N" in the same post as the new password.
    usuario.setValue(QStringLiteral("TP_ALTERAR_LOGON"), QStringLiteral("N"));
    return usuario.post();
}
