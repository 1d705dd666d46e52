#include "system/LoginUsuario.h"

#include "system/SenhaUsuario.h"
#include "system/udtmSistema.h"
#include "framework/services/Services.h"

namespace {

bool localizarUsuario(Dataset &usuarios, const QString &nome)
{
    const QString campo = QStringLiteral("TX_USUARIO");
    return usuarios.locate(campo, nome.toUpper()) || usuarios.locate(campo, nome.toLower())
           || usuarios.locate(campo, nome);
}

} // namespace

LoginUsuario::Resultado LoginUsuario::Conferir(TdtmSistema &sistema, const QString &usuario, const QString &senha)
{
    Dataset &usuarios = *sistema.tblUsuarios;
    if (!usuarios.isActive() && !usuarios.open())
        return Resultado::UsuarioInexistente;
    if (!localizarUsuario(usuarios, usuario))
        return Resultado::UsuarioInexistente;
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
    sistema.IdFuncionarioAtual = u.value(QStringLiteral("ID_FUNCIONARIO"));
}

bool LoginUsuario::GravarNovaSenha(TdtmSistema &sistema, const QString &senha, const QString &confirmacao,
                                   const FormaSenha::GeradorHash &gerarHash)
{
    const FormaSenha forma = FormaSenha::DoBanco(sistema.IBODatabase);
    const auto gravar = [&](const QString &texto) {
        return gerarHash ? forma.textoGravado(texto, gerarHash) : forma.textoGravado(texto);
    };
    const std::optional<QString> gravada = gravar(senha);
    const std::optional<QString> confirmada = gravada ? gravar(confirmacao) : std::nullopt;
    if (!gravada || !confirmada) {
        Services::prompter().message(MessageType::Error, forma.motivoRecusa(gravada ? confirmacao : senha));
        return false;
    }
    Dataset &usuario = *sistema.tblUsuarios;
    if (!usuario.edit())
        return false;
    usuario.setValue(QStringLiteral("TX_SENHA"), *gravada);
    usuario.setValue(QStringLiteral("TX_SENHA2"), *confirmada);
    usuario.setValue(QStringLiteral("TP_ALTERAR_LOGON"), QStringLiteral("N"));
    return usuario.post();
}
