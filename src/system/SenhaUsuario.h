#pragma once

#include <QString>

// Users' passwords are stored as salted hashes (Argon2id), never as typed.
// Passwords are not case-sensitive: the hash is taken of the upper-case form.
namespace SenhaUsuario {

QString GerarHash(const QString &senha);
bool EhHash(const QString &armazenada);
// True when the typed password matches what is stored: a hash, or the plain
// text that older databases of the suite hold (then the caller rewrites it
// as a hash).
bool Conferir(const QString &digitada, const QString &armazenada);

} // namespace SenhaUsuario
