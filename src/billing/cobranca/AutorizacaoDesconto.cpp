/*
 * Decides whether a discount may be authorised, either by the shared authorisation code or by a
 * supervisor's own login, and lets that code be changed. Autorizar picks the path by whether a
 * user was typed. ConferirCodigo compares the code with the hash in the first settings row, and
 * falls back to CodigoPadrao when no hash is stored or the column does not exist.
 * ConferirSupervisor finds the user and checks the access right in one query. DefinirCodigo makes
 * sure a settings row exists before updating it, and TrocarCodigo checks the request and
 * authorises the caller before it writes anything.
 */
#include "billing/cobranca/AutorizacaoDesconto.h"

#include "data/Connection.h"
#include "framework/services/Services.h"
#include "system/ColunaBanco.h"
#include "system/EsperaBloqueio.h"
#include "system/SenhaUsuario.h"
#include "system/udtmSistema.h"

bool AutorizacaoDesconto::Autorizar(const QString &usuario, const QString &senha)
{
    // A blank or whitespace-only user selects the code path, and the password is then taken as the
    // code itself.
    return usuario.trimmed().isEmpty() ? ConferirCodigo(senha) : ConferirSupervisor(usuario, senha);
}

bool AutorizacaoDesconto::TemColuna()
{
    // Checked before TX_SENHA_AUTORIZACAO is read or written, so a database without that column
    // does not make the query fail; such a database keeps the default code.
    return ColunaExiste(
        m_sistema.IBODatabase, QStringLiteral("CRM_CONFIGURACAO"), QStringLiteral("TX_SENHA_AUTORIZACAO"));
}

bool AutorizacaoDesconto::ConferirCodigo(const QString &codigo)
{
    // An empty code is refused before the fallback below, so it never matches, even when no hash
    // is stored.
    if (codigo.isEmpty())
        return false;
    QString hash;
    if (TemColuna())
        hash = m_sistema.IBODatabase
                   .selectRow(QStringLiteral("SELECT FIRST 1 TX_SENHA_AUTORIZACAO FROM CRM_CONFIGURACAO "
                                             "ORDER BY ID_CONFIGURACAO"))
                   .value(0)
                   .toString();
    // Having no column, no row or a blank value all mean the default code is in force.
    if (hash.trimmed().isEmpty())
        return codigo == CodigoPadrao;
    // A stored value that is not in hash form is refused outright rather than compared as plain
    // text.
    return SenhaUsuario::EhHash(hash) && SenhaUsuario::Conferir(codigo, hash);
}

bool AutorizacaoDesconto::ConferirSupervisor(const QString &usuario, const QString &senha)
{
    // The user match ignores case and surrounding blanks. A disabled or blocked user, or one whose
    // group lacks the right with TP_ACESSO 'S', yields no row.
    const QVector<QVariant> linha = m_sistema.IBODatabase.selectRow(
        QStringLiteral("SELECT FIRST 1 U.TX_SENHA FROM SIS_USUARIOS U WHERE UPPER(U.TX_USUARIO) = UPPER(?) "
                       "AND COALESCE(U.TP_DESATIVADA, 'N') <> 'S' AND COALESCE(U.TP_BLOQUEADA, 'N') <> 'S' "
                       "AND EXISTS (SELECT 1 FROM SIS_GRUPOS_ACESSOS GA JOIN SIS_ACESSOS A ON A.ID_ACESSO = "
                       "GA.ID_ACESSO WHERE GA.ID_GRUPO = U.ID_GRUPO AND A.CD_ACESSO = ? AND GA.TP_ACESSO = 'S')"),
        { usuario.trimmed(), DireitoSupervisor });
    // The password is checked against the stored hash only when a row came back, and an empty
    // password is always refused.
    return !linha.isEmpty() && !senha.isEmpty() && SenhaUsuario::Conferir(senha, linha.value(0).toString());
}

bool AutorizacaoDesconto::TemLinha()
{
    return !m_sistema.IBODatabase.selectRow(QStringLiteral("SELECT FIRST 1 1 FROM CRM_CONFIGURACAO")).isEmpty();
}

bool AutorizacaoDesconto::DefinirCodigo(const QString &codigo)
{
    if (codigo.isEmpty() || !TemColuna())
        return false;
    const QString hash = SenhaUsuario::GerarHash(codigo);
    // The hash is checked before anything is written, so a failed hashing leaves the database
    // untouched.
    if (!SenhaUsuario::EhHash(hash))
        return false;
    Connection &banco = m_sistema.IBODatabase;
    EsperaBloqueio::CriarUmaVez(
        banco, [this] { return !TemLinha(); },
        [&] {
            // The emptiness test is repeated just before the insert, so a row created meanwhile is
            // not duplicated.
            if (TemLinha())
                return;
            // If the id is not positive, the insert is skipped. The update then finds no row, the
            // read-back differs from the hash, and the call returns false.
            const int id = m_sistema.GerarCodigo(QStringLiteral("CRM_CONFIGURACAO"));
            if (id > 0)
                banco.execute(QStringLiteral("INSERT INTO CRM_CONFIGURACAO (ID_CONFIGURACAO, ID_USUARIO, "
                                             "DT_ATUALIZACAO) VALUES (?, ?, ?)"),
                    { id, m_sistema.IdUsuarioAtual, Services::clock().now() });
        });
    // The code is read from the first settings row: that row keeps it, and
    // it is read back to be sure it is there.
    return banco.execute(QStringLiteral("UPDATE CRM_CONFIGURACAO SET TX_SENHA_AUTORIZACAO = ?, ID_USUARIO = ?, "
                                        "DT_ATUALIZACAO = ? WHERE ID_CONFIGURACAO = (SELECT MIN(ID_CONFIGURACAO) "
                                        "FROM CRM_CONFIGURACAO)"),
               { hash, m_sistema.IdUsuarioAtual, Services::clock().now() })
        && banco
               .selectRow(QStringLiteral("SELECT FIRST 1 TX_SENHA_AUTORIZACAO FROM CRM_CONFIGURACAO ORDER BY "
                                         "ID_CONFIGURACAO"))
               .value(0)
               .toString()
        == hash;
}

bool AutorizacaoDesconto::TrocarCodigo(
    const QString &usuario, const QString &senha, const QString &novo, const QString &repetido)
{
    // The checks run in order and the first failure decides the message. For example, an empty new
    // code reports MensagemCodigoVazio without checking authorisation, and a mismatched repetition
    // is reported before the database is touched.
    QString mensagem = MensagemCodigoAlterado;
    if (novo.isEmpty())
        mensagem = MensagemCodigoVazio;
    else if (novo != repetido)
        mensagem = MensagemCodigosDiferentes;
    else if (!Autorizar(usuario, senha))
        mensagem = MensagemNaoAutorizado;
    else if (!DefinirCodigo(novo))
        mensagem = MensagemNaoGravado;
    // Success is read from the message, because only an unchanged MensagemCodigoAlterado means
    // every step passed.
    const bool trocado = mensagem == MensagemCodigoAlterado;
    Services::prompter().message(trocado ? MessageType::Information : MessageType::Warning, mensagem);
    return trocado;
}
