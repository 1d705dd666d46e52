#pragma once

#include "billing/bancaria/ContaCobrancaBancaria.h"
#include "billing/cnab/ArquivoCnab.h"
#include "data/Money.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class Connection;

// The remittance files: what each receiving bank account has to tell its
// bank (the slips not yet sent, and the changes since a slip was sent: a new
// due date, a new value, a write-off when it was settled, closed or deleted
// here), and the writing of one file per account. The file is written under
// a temporary name, the slips are marked and the file number taken in one
// unit of work, and only after its commit the file takes its own name: a
// file is never left under its name without its marks, nor marks without
// their file.
namespace RemessaBancaria {

struct Titulo
{
    int idRecebimento = 0;
    QString cliente;
    QString erro; // why it cannot go in the file (then it is left out)
    Cnab::TituloRemessa dados;
    Money taxa; // the slip fee inside dados.valor
    int sequenciaAnterior = 0; // the file that last named it; 0: never sent
};

struct Lote
{
    ContaCobrancaBancaria conta;
    QVector<Titulo> titulos;
    int quantidade() const; // the titles that go in the file
    Money total() const;
};

// The titles each account would send today, the accounts with a layout
// that print bank slips, by description.
QVector<Lote> Selecionar(Connection &conexao, const QDate &hoje);

struct ArquivoEscrito
{
    int idContaBancaria = 0;
    QString conta;
    QString caminho; // the file written; empty when none
    int sequencia = 0;
    int quantidade = 0;
    Money total;
    QString erro; // why nothing was written or marked
    bool ok() const { return erro.isEmpty(); }
};

// Writes the account's file and marks its titles (one unit of work).
ArquivoEscrito Gerar(Connection &conexao, const Lote &lote, int idUsuario, const QDateTime &momento);

// Finishes what a stop between the commit and the renaming left: a
// committed file still under its temporary name takes its own; a
// temporary file of a unit that never committed is removed.
void Recuperar(Connection &conexao, int idContaBancaria);

// The temporary name of the account's file being written.
QString NomeTemporario(const QString &caminho, int idContaBancaria);

} // namespace RemessaBancaria
