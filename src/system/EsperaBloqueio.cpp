#include "system/EsperaBloqueio.h"

#include "framework/CursorOcupado.h"
#include "system/RespostaErroBanco.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>

namespace {

constexpr long LockTimeout = 335544510; // isc_lock_timeout
constexpr long UpdateConflict = 335544451; // isc_update_conflict
constexpr long NoDuplicates = 335544349; // isc_no_dup

// The log keeps the database's own text; the user is told the record is in use.
DatabaseError registroEmUso(DatabaseError e)
{
    e.code = CodigoErroBanco::Impasse;
    return e;
}

} // namespace

bool EsperaBloqueio::EhColisao(const DatabaseError &e)
{
    return e.hasCode(CodigoErroBanco::Impasse) || e.hasCode(CodigoErroBanco::ConflitoBloqueio)
        || e.hasCode(UpdateConflict) || e.hasCode(CodigoErroBanco::ChaveDuplicada) || e.hasCode(NoDuplicates);
}

void EsperaBloqueio::InformarEmUso(Connection &conexao, const DatabaseError &falha)
{
    conexao.reportError(registroEmUso(falha));
}

bool EsperaBloqueio::Executar(
    Connection &conexao, const std::function<bool(Connection::Work &)> &trabalho, const QStringList &reservar)
{
    const CursorOcupado cursor;
    QElapsedTimer prazo;
    prazo.start();
    // The setting is the whole wait: each attempt waits only for the whole
    // seconds still left of it (the engine counts its lock time-out in
    // seconds), and none starts once less than one is left.
    const qint64 limiteMs = qint64(std::max(conexao.lockTimeout(), 1)) * 1000;
    for (int tentativa = 1;; ++tentativa) {
        const int espera = int((limiteMs - prazo.elapsed()) / 1000);
        DatabaseError falha;
        conexao.setLockTimeout(std::max(espera, 1));
        const bool feito = conexao.runReserving(reservar, trabalho, &falha, true);
        conexao.setLockTimeout(int(limiteMs / 1000));
        if (feito)
            return true;
        if (falha.lines.isEmpty())
            return false; // the work itself chose to roll back
        if (!EhColisao(falha) && !falha.hasCode(LockTimeout)) {
            conexao.reportError(falha);
            return false;
        }
        if (falha.hasCode(LockTimeout) || limiteMs - prazo.elapsed() < 1000) {
            InformarEmUso(conexao, falha);
            return false;
        }
        // Back off a little longer each time, so a busy row is not hammered.
        if (tentativa > 3)
            QThread::msleep(std::min(tentativa, 20));
    }
}

void EsperaBloqueio::CriarUmaVez(
    Connection &conexao, const std::function<bool()> &faltam, const std::function<void()> &criar)
{
    if (!faltam())
        return;
    Executar(
        conexao,
        [&](Connection::Work &) {
            criar();
            return true;
        },
        TravaRegistrosPadrao);
}
