/*
 * Decides from the database's own metadata and contents whether passwords are stored as hashes or
 * as clear text, and turns a typed password into the text to store. DoBanco reads the width of
 * both password columns and scans the users for any value without the hash prefix. Only wide
 * columns with no such value give the hash form. textoGravado and motivoRecusa apply the same
 * width rule, so the message matches the reason for a refusal.
 */
#include "system/FormaSenha.h"

#include "data/Connection.h"
#include "system/SenhaUsuario.h"

namespace {

// A hash of the program (Argon2id in libsodium's text form) takes about 100
// characters; the program's own schema gives the columns 128.
constexpr int LarguraParaHash = 128;

int larguraColuna(Connection &conexao, const QString &coluna)
{
    // Gives 0 when the column is not found, since the value of a missing first field converts to
    // 0.
    return conexao
        .selectRow(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                  "WHERE R.RDB$RELATION_NAME = 'SIS_USUARIOS' AND R.RDB$FIELD_NAME = ?"),
            { coluna })
        .value(0)
        .toInt();
}

bool guardaSenhaEmTexto(Connection &conexao)
{
    // Only the prefix of the hashes this program writes tells them apart.
    const QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM SIS_USUARIOS WHERE (TX_SENHA <> '' AND TX_SENHA NOT STARTING WITH '$argon2') "
        "OR (TX_SENHA2 <> '' AND TX_SENHA2 NOT STARTING WITH '$argon2')");
    return conexao.selectRow(sql).value(0).toInt() > 0;
}

} // namespace

FormaSenha FormaSenha::DoBanco(Connection &conexao)
{
    // The narrower column rules: e.g. widths 128 and 20 give 20, so clear text of at most 20
    // characters.
    const int largura = std::min(
        larguraColuna(conexao, QStringLiteral("TX_SENHA")), larguraColuna(conexao, QStringLiteral("TX_SENHA2")));
    if (largura >= LarguraParaHash && !guardaSenhaEmTexto(conexao))
        return ComHash();
    return TextoSimples(largura);
}

FormaSenha FormaSenha::ComHash()
{
    return FormaSenha(true, LarguraParaHash);
}

FormaSenha FormaSenha::TextoSimples(int largura)
{
    return FormaSenha(false, largura);
}

std::optional<QString> FormaSenha::textoGravado(const QString &senha, const GeradorHash &gerarHash) const
{
    // A width of 0 (column not found) puts no length limit on clear text.
    if (!m_hash)
        return m_largura > 0 && senha.size() > m_largura ? std::nullopt : std::optional<QString>(senha);
    const QString hash = gerarHash(senha);
    // The hash must have the hash form, fit the column and verify against the password itself; a
    // generator failing any of these yields nothing rather than a stored value the password would
    // not match.
    if (!SenhaUsuario::EhHash(hash) || hash.size() > m_largura || !SenhaUsuario::Conferir(senha, hash))
        return std::nullopt;
    return hash;
}

std::optional<QString> FormaSenha::textoGravado(const QString &senha) const
{
    return textoGravado(senha, &SenhaUsuario::GerarHash);
}

QString FormaSenha::motivoRecusa(const QString &senha) const
{
    // Only a clear-text overflow has its own message; every other refusal, a failed hash included,
    // gets the general one.
    if (!m_hash && m_largura > 0 && senha.size() > m_largura)
        return QStringLiteral("A SENHA DIGITADA DEVE TER NO MÁXIMO %1 CARACTERES.").arg(m_largura);
    return QStringLiteral("Não foi possível gravar a nova senha. Nenhuma alteração foi feita.");
}
