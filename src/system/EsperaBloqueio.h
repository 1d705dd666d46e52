#pragma once

#include "data/Connection.h"

#include <QStringList>

#include <functional>

// Short units of work on rows every workstation writes (the counters, the
// default rows of a new database).
namespace EsperaBloqueio {

// Creation locks: rows that must exist only once are created inside a
// transaction that reserves a table for protected write, so that two
// workstations never create the same rows at once, also in a suite database
// without unique constraints. The tables are ones this program never writes
// and the suite writes rarely, so a reservation is granted at once as a rule,
// and it blocks none of the rows being created. Counters and the default
// rows of a new database use two of them, since the default rows take their
// keys from counters that may be created meanwhile.
inline const QStringList TravaContadores { QStringLiteral("SIS_ACESSOS") };
inline const QStringList TravaRegistrosPadrao { QStringLiteral("SIS_GRUPOS_ACESSOS") };

// Runs the work in a waiting transaction (reserving the tables given), with
// the wait cursor, again at once while it collides with another
// workstation's change of the same rows, for at most the connection's lock
// time-out. A row still held then is reported as a record in use by another
// user; any other error goes to the error handler as it is. True only when
// the work was committed.
bool Executar(
    Connection &conexao, const std::function<bool(Connection::Work &)> &trabalho, const QStringList &reservar = {});

// Default rows a new database needs once (the system's own, the sibling
// modules' catalogues and settings): when 'faltam' finds some missing,
// 'criar' runs under the creation lock of the default rows, so workstations
// starting together create them once. 'criar' looks again for what is
// missing, since another workstation may have created it meanwhile.
void CriarUmaVez(Connection &conexao, const std::function<bool()> &faltam, const std::function<void()> &criar);

// Another workstation changed or created the same rows at the same time
// (the work may be tried again).
bool EhColisao(const DatabaseError &falha);
// Tells the user the record is in use by another user (the log keeps the
// database's own text).
void InformarEmUso(Connection &conexao, const DatabaseError &falha);

} // namespace EsperaBloqueio
