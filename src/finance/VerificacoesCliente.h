#pragma once

#include <QString>

class Dataset;
class TdtmFiscaloria;

// The checks a client window makes while the user types a client: the
// document asked for before a new client, the documents, registration,
// state and names as their fields are left, and the main fields on
// confirming. Each works on the current row of the module's client dataset
// and shows its own message; the window moves the focus when told.
class VerificacoesCliente
{
public:
    explicit VerificacoesCliente(TdtmFiscaloria &modulo);

    // Asks for the CNPJ or CPF of a new client and appends the row with it
    // (or with no document); false when nothing was created.
    bool NovoCliente();
    // False when the CPF or CNPJ typed is invalid (the focus goes back).
    bool VerificarDocumento();
    // False when the state registration of a company is invalid (a warning).
    bool VerificarInscricaoEstadual();
    // False when the state is not a Brazilian state (the focus goes back).
    bool VerificarEstado();
    // Warnings of a name or trade name another client already has.
    void VerificarNome();
    void VerificarFantasia();
    // False when the client must not be saved (no name).
    bool ConfirmarGravacao();

    // The document typed with its mask's dots, slash and hyphen, letters in
    // upper case ("12ABC34501DE35" gives "12.ABC.345/01DE-35").
    static QString FormatarDocumento(const QString &documento);
    static bool EstadoValido(const QString &uf);
    // A LIKE pattern matching text at the start, with "\" as escape.
    static QString PadraoInicio(const QString &texto);

private:
    Dataset &clientes() const;
    bool DocumentoCadastrado(const QString &coluna, const QString &documento) const;
    void VerificarDuplicidade(const QString &coluna, const QString &mensagem);

    TdtmFiscaloria &m_modulo;
};
