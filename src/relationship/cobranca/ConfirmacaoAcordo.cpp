/*
 * Confirms a debt agreement in one unit of work. Each original debt is closed as settled by the
 * agreement, then each simulated line (the entry and the instalments) becomes a real receivable
 * with the revenue account. Before a debt is closed, TravaRecebimento checks that it still matches
 * what was shown. Any change, or a row that no longer matches, undoes the whole unit, so the
 * agreement is either fully applied or not at all.
 */
#include "relationship/cobranca/ConfirmacaoAcordo.h"

#include "data/Connection.h"
#include "data/SqlStatement.h"
#include "data/UnidadeTrabalho.h"
#include "framework/services/Services.h"

#include <QDateTime>

namespace {

// Closes only an open receivable (type 'R', unpaid, not already 'X') and appends a note cut to 100
// characters. It returns the key, so no returned row means the debt was closed or paid meanwhile.
const QString Fechar = QStringLiteral(
    "UPDATE FSC_RECEBIMENTOS SET TP_SITUACAO = 'X', TX_DESCRICAO = SUBSTRING(COALESCE(TX_DESCRICAO, '') || "
    "' (Liquidado por Acordo)' FROM 1 FOR 100), ID_USUARIO = ?, DT_ATUALIZACAO = ? WHERE ID_RECEBIMENTO = ? "
    "AND TP_RECEBIMENTO = 'R' AND TP_SITUACAO <> 'X' AND DT_RECEBIMENTO IS NULL RETURNING ID_RECEBIMENTO");
// The entry takes the revenue account too: its settlement opens with it.
const QString Entrada = QStringLiteral(
    "UPDATE FSC_RECEBIMENTOS SET TP_RECEBIMENTO = 'R', ID_CONTA_RECEITA = ?, ID_USUARIO = ?, DT_ATUALIZACAO = ? "
    "WHERE ID_RECEBIMENTO = ? AND TP_RECEBIMENTO = 'S' RETURNING ID_RECEBIMENTO");
// A line no longer of type 'S' returns no row, which Executar reports as a lost simulation.
const QString Parcela = QStringLiteral(
    "UPDATE FSC_RECEBIMENTOS SET TP_RECEBIMENTO = 'R', ID_CONTA_RECEITA = ?, TL_OBSERVACAO = ?, ID_USUARIO = ?, "
    "DT_ATUALIZACAO = ? WHERE ID_RECEBIMENTO = ? AND TP_RECEBIMENTO = 'S' RETURNING ID_RECEBIMENTO");

// Runs one statement in the unit of work under way without showing its
// error (a row held by another workstation is an expected outcome here).
// False when no row was changed or it failed; the unit then cannot commit.
bool Alterar(Connection &conexao, const QString &sql, const QVector<QVariant> &valores)
{
    return conexao.run(
        Connection::Mode::Write,
        [&](Connection::Work &w) {
            SqlStatement &st = w.statement(sql);
            st.bind(w.status, w.transaction, valores);
            st.execute(w.status, w.transaction);
            // A null first value means RETURNING gave no row, that is, no row matched the WHERE.
            return !st.readValues(w.status, w.transaction).value(0).isNull();
        },
        nullptr, true);
}

// The snapshot of a debt as it was shown; a debt missing from the list is checked against an empty
// snapshot.
TravaRecebimento::Mostrado Mostrado(const ConfirmacaoAcordo::Pedido &pedido, int debito)
{
    for (const TravaRecebimento::Mostrado &m : pedido.mostrados)
        if (m.id == debito)
            return m;
    return {debito, {}};
}

QVariant Opcional(int chave)
{
    // Zero means no key, so the column is written as NULL.
    return chave == 0 ? QVariant() : QVariant(chave);
}

} // namespace

ConfirmacaoAcordo::Resultado ConfirmacaoAcordo::Executar(Connection &conexao, const Pedido &pedido,
                                                         int *debitoFechado, QString *recusa)
{
    const QDateTime agora = Services::clock().now();
    UnidadeTrabalho unidade(conexao);
    if (!unidade.iniciada())
        return Resultado::Falhou;
    for (int debito : pedido.debitos) {
        const std::optional<QString> mudou = TravaRecebimento::Verificar(conexao, Mostrado(pedido, debito));
        // Verificar's message, if any, becomes the refusal; a failed update leaves the refusal
        // empty.
        if (mudou || !Alterar(conexao, Fechar, {pedido.idUsuario, agora, debito})) {
            if (debitoFechado)
                *debitoFechado = debito;
            if (recusa)
                *recusa = mudou.value_or(QString());
            // Undone before returning, so none of the debts already closed in this unit stays
            // closed.
            unidade.desfazer();
            return Resultado::DebitoFechado;
        }
    }
    for (int linha : pedido.linhas) {
        // The entry line gets no observation; every other line gets it, or NULL when it is empty.
        const bool ok = linha == pedido.idEntrada
            ? Alterar(conexao, Entrada, {Opcional(pedido.idPlanoContaReceita), pedido.idUsuario, agora, linha})
            : Alterar(conexao, Parcela,
                      {Opcional(pedido.idPlanoContaReceita),
                       pedido.observacao.isEmpty() ? QVariant() : QVariant(pedido.observacao), pedido.idUsuario,
                       agora, linha});
        if (!ok) {
            unidade.desfazer();
            return Resultado::SimulacaoPerdida;
        }
    }
    // A failed commit is reported as Falhou, the same as a unit that never started.
    return unidade.confirmar() ? Resultado::Confirmado : Resultado::Falhou;
}
