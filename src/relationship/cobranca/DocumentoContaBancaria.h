#pragma once

#include "data/Money.h"

#include <QString>

#include <optional>

class Connection;

// The document numbers a bank account hands to the slips of its receivables
// (the seed of the nosso número). An account numbering them itself
// (TP_DOCUMENTO 'A') keeps the last one in CD_DOCUMENTO; the next is taken
// in one update that returns it, committed at once and retried while another
// workstation holds the row, so two workstations never get the same number.
// A stored number that is not a number counts as 0.
class DocumentoContaBancaria
{
public:
    struct Documento
    {
        QString numero;   // "00000" format, at least five digits
        Money taxa;       // the account's slip fee (VL_COBRANCA)
    };
    enum class Situacao { Numerado, NaoNumera, Falhou };

    explicit DocumentoContaBancaria(Connection &conexao) : m_conexao(conexao) {}

    // The account's next number; NaoNumera when the account does not number
    // its documents; Falhou when none could be taken (the error was shown).
    Situacao Proximo(int idContaBancaria, int idUsuario, Documento &documento);

private:
    Connection &m_conexao;
};
