#include "system/LoginUsuario.h"

#include "system/SenhaUsuario.h"
#include "system/udtmSistema.h"

namespace {

constexpr int LarguraSenha = 128;
const QStringList ColunasSenha{QStringLiteral("TX_SENHA"), QStringLiteral("TX_SENHA2")};

bool localizarUsuario(Dataset &usuarios, const QString &nome)
{
    const QString campo = QStringLiteral("TX_USUARIO");
    return usuarios.locate(campo, nome.toUpper()) || usuarios.locate(campo, nome.toLower())
           || usuarios.locate(campo, nome);
}

void regravarComoHash(TdtmSistema &sistema, const QString &senha)
{
    Dataset &usuarios = *sistema.tblUsuarios;
    const QVariant id = usuarios.value(QStringLiteral("ID_USUARIO"));
    if (!LoginUsuario::GarantirLarguraSenha(sistema))
        return;
    if (!usuarios.isActive() && usuarios.open())
        usuarios.locate(QStringLiteral("ID_USUARIO"), id);
    const QString hash = SenhaUsuario::GerarHash(senha);
    if (!usuarios.edit())
        return;
    for (const QString &coluna : ColunasSenha) {
        const QString atual = usuarios.value(coluna).toString();
        if (!SenhaUsuario::EhHash(atual))
            usuarios.setValue(coluna, atual.toUpper() == senha.toUpper() ? hash : SenhaUsuario::GerarHash(atual));
    }
    usuarios.post();
}

} // namespace

bool LoginUsuario::GarantirLarguraSenha(TdtmSistema &sistema)
{
    Connection &c = sistema.IBODatabase;
    bool ok = true;
    for (const QString &coluna : ColunasSenha) {
        const int largura = c.selectRow(QStringLiteral(
                                            "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                            "WHERE R.RDB$RELATION_NAME = 'SIS_USUARIOS' AND R.RDB$FIELD_NAME = ?"),
                                        {coluna})
                                .value(0)
                                .toInt();
        if (largura == 0 || largura >= LarguraSenha)
            continue;
        sistema.tblUsuarios->close();
        c.clearStatements();
        ok = c.executeDirect(QStringLiteral("ALTER TABLE SIS_USUARIOS ALTER %1 TYPE VARCHAR(%2)")
                                 .arg(coluna)
                                 .arg(LarguraSenha))
             && ok;
    }
    return ok;
}

LoginUsuario::Resultado LoginUsuario::Conferir(TdtmSistema &sistema, const QString &usuario, const QString &senha)
{
    Dataset &usuarios = *sistema.tblUsuarios;
    if (!usuarios.isActive() && !usuarios.open())
        return Resultado::UsuarioInexistente;
    if (!localizarUsuario(usuarios, usuario))
        return Resultado::UsuarioInexistente;
    const QString armazenada = usuarios.value(QStringLiteral("TX_SENHA")).toString();
    if (!SenhaUsuario::Conferir(senha, armazenada))
        return Resultado::SenhaIncorreta;
    if (!SenhaUsuario::EhHash(armazenada)
        || !SenhaUsuario::EhHash(usuarios.value(QStringLiteral("TX_SENHA2")).toString()))
        regravarComoHash(sistema, senha);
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
