/*
 * Checks a discount authorisation through the system module's database connection. A blank user
 * means the typed text is the company code; otherwise it is a supervisor's password. Both are
 * compared through SenhaUsuario against stored hashes. DefinirCodigo is the one method that
 * writes, and both code methods first ask TemColuna whether the code column exists.
 */
#include "relationship/cobranca/AutorizacaoDesconto.h"

#include "framework/services/Services.h"
#include "system/SenhaUsuario.h"
#include "system/udtmSistema.h"

bool AutorizacaoDesconto::Autorizar(const QString &usuario, const QString &senha)
{
    // A user of only spaces counts as blank, so the code path is taken.
    return usuario.trimmed().isEmpty() ? ConferirCodigo(senha) : ConferirSupervisor(usuario, senha);
}

bool AutorizacaoDesconto::TemColuna()
{
    // Looks the column up in the Firebird system catalogue, so a database without it still works
    // with the default code.
    return m_sistema.IBODatabase
               .selectRow(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                         "'CRM_CONFIGURACAO' AND RDB$FIELD_NAME = 'TX_SENHA_AUTORIZACAO'"))
               .value(0)
               .toInt()
        > 0;
}

bool AutorizacaoDesconto::ConferirCodigo(const QString &codigo)
{
    if (codigo.isEmpty())
        return false;
    QString hash;
    if (TemColuna())
        hash = m_sistema.IBODatabase
                   .selectRow(QStringLiteral("SELECT FIRST 1 TX_SENHA_AUTORIZACAO FROM CRM_CONFIGURACAO "
                                             "ORDER BY ID_CONFIGURACAO"))
                   .value(0)
                   .toString();
    // No column, no row or a blank stored value all fall back to the fixed default code, compared
    // exactly.
    if (hash.trimmed().isEmpty())
        return codigo == CodigoPadrao;
    // A stored value that is not a hash never matches.
    return SenhaUsuario::EhHash(hash) && SenhaUsuario::Conferir(codigo, hash);
}

bool AutorizacaoDesconto::ConferirSupervisor(const QString &usuario, const QString &senha)
{
    const QVector<QVariant> linha = m_sistema.IBODatabase.selectRow(
        QStringLiteral("SELECT FIRST 1 U.TX_SENHA FROM SIS_USUARIOS U WHERE UPPER(U.TX_USUARIO) = UPPER(?) "
                       "AND COALESCE(U.TP_DESATIVADA, 'N') <> 'S' AND COALESCE(U.TP_BLOQUEADA, 'N') <> 'S' "
                       "AND EXISTS (SELECT 1 FROM SIS_GRUPOS_ACESSOS GA JOIN SIS_ACESSOS A ON A.ID_ACESSO = "
                       "GA.ID_ACESSO WHERE GA.ID_GRUPO = U.ID_GRUPO AND A.CD_ACESSO = ? AND GA.TP_ACESSO = 'S')"),
        {usuario.trimmed(), DireitoSupervisor});
    // An unknown, disabled or blocked user, a group without the right, or an empty password
    // refuses.
    return !linha.isEmpty() && !senha.isEmpty() && SenhaUsuario::Conferir(senha, linha.value(0).toString());
}

bool AutorizacaoDesconto::DefinirCodigo(const QString &codigo)
{
    // Without the column there is nowhere to keep the code, so no hash is generated.
    if (codigo.isEmpty() || !TemColuna())
        return false;
    const QString hash = SenhaUsuario::GerarHash(codigo);
    // Sets the hash on every row of CRM_CONFIGURACAO, while ConferirCodigo reads the row with the
    // lowest ID_CONFIGURACAO.
    return SenhaUsuario::EhHash(hash)
           && m_sistema.IBODatabase.execute(
               QStringLiteral("UPDATE CRM_CONFIGURACAO SET TX_SENHA_AUTORIZACAO = ?, ID_USUARIO = ?, DT_ATUALIZACAO = "
                              "?"),
               {hash, m_sistema.IdUsuarioAtual, Services::clock().now()});
}
