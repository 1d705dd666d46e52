#pragma once

#include "system/FormaSenha.h"

#include <QString>

class TdtmSistema;

// Checking a user's name and password, as the login window does.
namespace LoginUsuario {

enum class Resultado { UsuarioInexistente, SenhaIncorreta, Aceito };

// Finds the user by TX_USUARIO equal to the name in upper case, else in
// lower case, else as typed (each comparison exact), and checks the password
// without regard to case. On success the user's row is current in
// tblUsuarios. The stored row is never changed here.
Resultado Conferir(TdtmSistema &sistema, const QString &usuario, const QString &senha);

// Fills the logged-in user state from the current row of tblUsuarios.
void PreencherUsuarioAtual(TdtmSistema &sistema);

// Stores a new password (and its confirmation) in the current row of
// tblUsuarios in the form this database keeps, and clears TP_ALTERAR_LOGON.
// When a password cannot be stored so, says why and writes nothing.
bool GravarNovaSenha(TdtmSistema &sistema, const QString &senha, const QString &confirmacao,
                     const FormaSenha::GeradorHash &gerarHash = {});

} // namespace LoginUsuario
