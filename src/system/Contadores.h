#pragma once

#include <QString>

#include <functional>
#include <optional>

class Connection;

// The counters shared by every product and workstation: record identifiers
// (SIS_CODIGOS) and document numbers (SIS_NUMERACAO). Each increment is one
// update that returns the new value, retried when another workstation changed
// the row meanwhile, so two workstations never get the same value; the rows
// keep the last value handed out, as the other products expect. A value is
// handed out only once its increment is committed. A missing counter is
// created under a creation lock (EsperaBloqueio), so it is created once.
// Where an older database holds two rows for one name, the row with the
// greatest value (then the first stored) is the counter.
class Contadores
{
public:
    explicit Contadores(Connection &conexao)
        : m_conexao(conexao)
    {
    }

    // The next identifier of a counter (names compared with case); a name
    // without a row starts at 1. 0 when none could be handed out (the
    // database refused, or the row stayed held beyond the lock time-out).
    int GerarCodigo(const QString &nome);
    // The next document number of an automatic counter ("00001", ...); empty
    // for a manual one. A name without a row gets an automatic counter. None
    // when no number could be handed out.
    std::optional<QString> GerarNumeracao(const QString &nome, int idUsuario);
    bool NumeracaoAutomatica(const QString &nome);
    // The next number of a counter that has a row, whatever its type, and
    // never at or below acimaDe: the counter is raised and moved on in one
    // update, so two workstations never get the same number. None when the
    // name has no row or the database refused.
    std::optional<QString> ReservarNumeracao(const QString &nome, qint64 acimaDe, int idUsuario);
    // Creates an automatic document counter for a name that has none, holding
    // the number ultimo() gives (called only when the counter is missing), and
    // the description. False when the database refused.
    bool CriarNumeracao(
        const QString &nome, const QString &descricao, const std::function<QString()> &ultimo, int idUsuario);

    // A document number as stored: its integer value (0 when it is not a
    // number) with at least five digits.
    static QString FormatarNumeracao(const QString &valor);

private:
    Connection &m_conexao;
};
