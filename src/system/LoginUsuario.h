#pragma once

#include "system/FormaSenha.h"

#include <QString>

class TdtmSistema;

// The login's decisions, all in one place: who may come in, and to this
// program. The windows only show the outcome.
namespace LoginUsuario {

enum class Resultado {
    UsuarioInexistente, // the login window counts a failure and stays
    SenhaIncorreta, // the same
    ContaBloqueada, // the program ends
    ContaDesativada, // the program ends
    SemAcessoAoModulo, // the program ends
    Aceito
};

// The message shown for a refusal (empty for Aceito).
QString Mensagem(Resultado resultado);

// The login window's OK: the user and password (Conferir), then the
// account's state. On Aceito the logged-in user state is filled.
Resultado Entrar(TdtmSistema &sistema, const QString &usuario, const QString &senha);

// After the login: the logged-in user's group must hold this program's right.
Resultado AcessoAoModulo(TdtmSistema &sistema);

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
