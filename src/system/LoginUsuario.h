#pragma once

#include <QString>

class TdtmSistema;

// Checking a user's name and password, as the login window does.
namespace LoginUsuario {

enum class Resultado { UsuarioInexistente, SenhaIncorreta, Aceito };

// Finds the user by TX_USUARIO equal to the name in upper case, else in
// lower case, else as typed (each comparison exact), and checks the password
// without regard to case. On success the user's row is current in
// tblUsuarios; a password an older database kept as plain text is rewritten
// as a hash at once.
Resultado Conferir(TdtmSistema &sistema, const QString &usuario, const QString &senha);

// Fills the logged-in user state from the current row of tblUsuarios.
void PreencherUsuarioAtual(TdtmSistema &sistema);

// Makes the password columns wide enough for a hash (older databases of the
// suite keep them at 20 characters). Returns false when they cannot be widened.
bool GarantirLarguraSenha(TdtmSistema &sistema);

} // namespace LoginUsuario
