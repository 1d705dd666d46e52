#pragma once

#include <QString>

#include <functional>
#include <optional>

class Connection;

// How a database keeps its users' passwords. Every workstation decides the
// same way from the database itself:
// - a database made by this program (password columns wide enough for a
//   hash, no clear password in them) keeps salted hashes only;
// - a database of the suite whose password columns are narrower, or that
//   holds any clear password, keeps clear text, because the other products of
//   the suite read it. Nothing is ever converted or altered.
class FormaSenha
{
public:
    using GeradorHash = std::function<QString(const QString &)>;

    static FormaSenha DoBanco(Connection &conexao);
    static FormaSenha ComHash();
    static FormaSenha TextoSimples(int largura);

    bool usaHash() const { return m_hash; }
    int largura() const { return m_largura; }

    // The text to store for a typed password, or nothing when it cannot be
    // stored as this database requires (the hash failed; the password is
    // wider than a clear-text column). A failed hash is never stored.
    std::optional<QString> textoGravado(const QString &senha, const GeradorHash &gerarHash) const;
    std::optional<QString> textoGravado(const QString &senha) const;

    // The message for a password that textoGravado refused.
    QString motivoRecusa(const QString &senha) const;

private:
    FormaSenha(bool hash, int largura)
        : m_hash(hash)
        , m_largura(largura)
    {
    }

    bool m_hash;
    int m_largura;
};
