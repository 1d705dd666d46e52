#pragma once

#include <QString>

class Connection;

// The counters shared by every product and workstation: record identifiers
// (SIS_CODIGOS) and document numbers (SIS_NUMERACAO). Each increment is one
// update that returns the new value, retried when another workstation holds
// the row, so two workstations never get the same value; the rows keep the
// last value handed out, as the other products expect.
class Contadores
{
public:
    explicit Contadores(Connection &conexao) : m_conexao(conexao) {}

    // The next identifier of a counter (names compared with case); a name
    // without a row starts at 1. 0 when the database refused.
    int GerarCodigo(const QString &nome);
    // The next document number of an automatic counter ("00001", ...); empty
    // for a manual one. A name without a row gets an automatic counter.
    QString GerarNumeracao(const QString &nome, int idUsuario);
    bool NumeracaoAutomatica(const QString &nome);

    // A document number as stored: its integer value (0 when it is not a
    // number) with at least five digits.
    static QString FormatarNumeracao(const QString &valor);

private:
    Connection &m_conexao;
};
