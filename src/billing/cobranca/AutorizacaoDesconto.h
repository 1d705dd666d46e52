#pragma once

#include <QString>

class TdtmSistema;

// Who may authorise the discount of an agreement: whoever types the
// company's authorisation code, or a supervisor who logs in with his own
// user and password. The code is a setting of Relvanta (CRM_CONFIGURACAO.
// TX_SENHA_AUTORIZACAO) kept as a salted hash; while none is set, and in a
// database without the column, the code is CodigoPadrao. A supervisor is an
// active, unblocked user whose group is granted the right
// DireitoSupervisor explicitly (TP_ACESSO 'S').
class AutorizacaoDesconto
{
public:
    inline static const QString CodigoPadrao = QStringLiteral("5863");
    inline static const QString DireitoSupervisor = QStringLiteral("CRM_ACORDO_DESCONTO");
    inline static const QString MensagemAutorizado = QStringLiteral("Autorizado!");
    inline static const QString MensagemRecusada
        = QStringLiteral("Autorização recusada: código ou senha incorretos. O desconto continua bloqueado.");
    inline static const QString MensagemCodigoAlterado = QStringLiteral("Código de autorização alterado.");
    inline static const QString MensagemNaoAutorizado = QStringLiteral(
        "O código atual não confere e não há supervisor com esse usuário e senha: o código não foi alterado.");
    inline static const QString MensagemCodigosDiferentes
        = QStringLiteral("O novo código e a sua repetição não conferem: o código não foi alterado.");
    inline static const QString MensagemCodigoVazio = QStringLiteral("Digite o novo código de autorização.");
    inline static const QString MensagemNaoGravado
        = QStringLiteral("Não foi possível gravar o novo código de autorização.");

    explicit AutorizacaoDesconto(TdtmSistema &sistema)
        : m_sistema(sistema)
    {
    }

    // With an empty user, the code; otherwise the supervisor's login.
    bool Autorizar(const QString &usuario, const QString &senha);
    bool ConferirCodigo(const QString &codigo);
    bool ConferirSupervisor(const QString &usuario, const QString &senha);
    // Keeps the hash of a new code (the settings row is created when the
    // database has none); false when the database cannot keep it.
    bool DefinirCodigo(const QString &codigo);
    // Changes the code for whoever types the current one (empty user) or
    // logs in as a supervisor; the new code is typed twice. Shows the outcome
    // and tells whether the code was changed.
    bool TrocarCodigo(const QString &usuario, const QString &senha, const QString &novo, const QString &repetido);

private:
    bool TemColuna();
    bool TemLinha();

    TdtmSistema &m_sistema;
};
