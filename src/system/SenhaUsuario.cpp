/*
 * Hashes and checks user passwords with libsodium's Argon2 functions, upper-casing them first so
 * case never matters. Stored values not starting with the Argon2 prefix are compared as plain
 * text.
 */
#include "system/SenhaUsuario.h"

#include <sodium.h>

namespace {

bool iniciar()
{
    // The static runs sodium_init once. If it failed, hashing returns empty and hash checks fail.
    static const bool pronto = sodium_init() >= 0;
    return pronto;
}

QByteArray normalizada(const QString &senha)
{
    return senha.toUpper().toUtf8();
}

} // namespace

QString SenhaUsuario::GerarHash(const QString &senha)
{
    if (!iniciar())
        return {};
    const QByteArray texto = normalizada(senha);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, texto.constData(), quint64(texto.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(hash);
}

bool SenhaUsuario::EhHash(const QString &armazenada)
{
    return armazenada.startsWith(QLatin1String("$argon2"));
}

bool SenhaUsuario::Conferir(const QString &digitada, const QString &armazenada)
{
    if (!EhHash(armazenada))
        return digitada.toUpper() == armazenada.toUpper();
    if (!iniciar())
        return false;
    const QByteArray texto = normalizada(digitada);
    // The stored string carries its own salt and cost settings, which the check reads from it.
    return crypto_pwhash_str_verify(armazenada.toLatin1().constData(), texto.constData(), quint64(texto.size())) == 0;
}
