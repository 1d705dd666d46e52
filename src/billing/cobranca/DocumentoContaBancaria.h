#pragma once

#include "data/Money.h"

#include <QList>
#include <QString>

#include <optional>

class Connection;
struct DatabaseError;

// The document numbers a bank account hands to the slips of its receivables
// (the seed of the nosso número). An account numbering them itself
// (TP_DOCUMENTO 'A') keeps the last one in CD_DOCUMENTO; numbers are taken
// in one update that moves it on and returns it, so two workstations never
// get the same number. A stored number that is not a number counts as 0.
class DocumentoContaBancaria
{
public:
    struct Documento
    {
        QString numero; // "00000" format, at least five digits
        Money taxa; // the account's slip fee (VL_COBRANCA)
    };
    enum class Situacao { Numerado, NaoNumera, Falhou };

    explicit DocumentoContaBancaria(Connection &conexao)
        : m_conexao(conexao)
    {
    }

    // The account's next number, committed at once and retried while another
    // workstation holds the row; NaoNumera when the account does not number
    // its documents; Falhou when none could be taken (the error was shown).
    Situacao Proximo(int idContaBancaria, int idUsuario, Documento &documento);
    // The next `quantidade` numbers, in order, taken inside the unit of work
    // under way: they are taken only if the unit commits. Falhou, with the
    // error in *falha and nothing shown, when they could not be taken (the
    // unit must then be undone; another workstation holding the row is a
    // collision of EsperaBloqueio, to try again).
    Situacao Reservar(
        int idContaBancaria, int idUsuario, int quantidade, QList<Documento> &documentos, DatabaseError *falha);
    // The slip fee of an account that numbers its documents; nothing for
    // one that does not (or no account). Takes no number.
    std::optional<Money> TaxaSeNumera(int idContaBancaria);

private:
    Connection &m_conexao;
};
