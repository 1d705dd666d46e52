/*
 * Both helpers run a single statement inside the connection's run and fill a vector captured by
 * the lambda. Devolvendo uses a write transaction and reads the values of one returned row; Linhas
 * uses a read transaction and walks a cursor.
 */
#include "billing/comum/Consultas.h"

#include "data/Connection.h"
#include "data/SqlStatement.h"

namespace Consultas {

QVector<QVariant> Devolvendo(Connection &conexao, const QString &sql, const QVector<QVariant> &valores, bool *ok)
{
    QVector<QVariant> linha;
    const bool feito = conexao.run(Connection::Mode::Write, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(sql);
        st.bind(w.status, w.transaction, valores);
        st.execute(w.status, w.transaction);
        // Only a statement that returns values is read, so a plain UPDATE leaves the result empty.
        if (st.returnsRows())
            linha = st.readValues(w.status, w.transaction);
        return true;
    });
    // ok may be null, and then success is simply not reported.
    if (ok)
        *ok = feito;
    return linha;
}

QVector<QVector<QVariant>> Linhas(Connection &conexao, const QString &sql, const QVector<QVariant> &valores)
{
    QVector<QVector<QVariant>> linhas;
    conexao.run(Connection::Mode::Read, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(sql);
        st.bind(w.status, w.transaction, valores);
        Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
        // Fetching stops at the first result other than RESULT_OK, and the cursor is closed before
        // the work returns.
        while (cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK)
            linhas.append(st.readValues(w.status, w.transaction));
        cursor->close(&w.status);
        return true;
    });
    return linhas;
}

} // namespace Consultas
