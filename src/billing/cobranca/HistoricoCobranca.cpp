/*
 * Writes a collection call as a new row of the client's history dataset, and removes history rows
 * whose date is empty. Registrar opens the dataset if needed, fills the row and posts it,
 * cancelling on failure so the dataset is not left inserting. LimparSemData settles any pending
 * edit first, then works over every fetched row.
 */
#include "billing/cobranca/HistoricoCobranca.h"

#include "data/Dataset.h"

#include <QDateTime>

namespace HistoricoCobranca {

namespace {

QVariant Chave(int id)
{
    // A zero id means none, so the column is written as null instead of pointing at a row with key
    // 0.
    return id == 0 ? QVariant() : QVariant(id);
}

} // namespace

bool Registrar(Dataset &historico, const LigacaoCobranca &ligacao)
{
    if (!historico.isActive() && !historico.open())
        return false;
    if (!historico.append())
        return false;
    historico.setValue(QStringLiteral("ID_ACAO"), Chave(ligacao.idAcao));
    historico.setValue(QStringLiteral("ID_FUNCIONARIO"), Chave(ligacao.idAtendente));
    historico.setValue(QStringLiteral("ID_SITUACAO"), Chave(ligacao.idSituacao));
    historico.setValue(QStringLiteral("TX_CONTATO"), ligacao.contato);
    historico.setValue(QStringLiteral("TL_OBSERVACOES"), ligacao.observacoes);
    // Only a follow-up sets the date, at midnight of that day; otherwise the row keeps whatever
    // date it was given on append.
    if (ligacao.agendamento.isValid())
        historico.setValue(QStringLiteral("DT_HISTORICO"), QDateTime(ligacao.agendamento, QTime(0, 0)));
    if (historico.post())
        return true;
    historico.cancel();
    return false;
}

int LimparSemData(Dataset &historico)
{
    if (!historico.isActive())
        return 0;
    // A pending edit is posted, or cancelled if the post fails, so fetching and moving do not run
    // in the middle of an edit.
    if (historico.isEditing() && !historico.post())
        historico.cancel();
    historico.fetchAll();
    const QVariant atual = historico.value(QStringLiteral("ID_HISTORICO"));
    const int data = historico.fieldIndex(QStringLiteral("DT_HISTORICO"));
    int removidas = 0;
    // Walks from the last row back so removing a row does not shift the indexes still to check;
    // moveTo takes i + 1 because it counts records from 1 while valueAt counts from 0.
    for (int i = historico.recordCount() - 1; i >= 0; --i) {
        if (!historico.valueAt(i, data).isNull())
            continue;
        historico.moveTo(i + 1);
        if (historico.remove())
            ++removidas;
    }
    // The row that was current is found again by its key.
    if (!atual.isNull())
        historico.locate(QStringLiteral("ID_HISTORICO"), atual);
    return removidas;
}

} // namespace HistoricoCobranca
