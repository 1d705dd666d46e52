#pragma once

#include <QDate>
#include <QString>

class Dataset;

// A collection call as the clerk records it in the client's history.
struct LigacaoCobranca
{
    int idAcao = 0; // 0: none
    int idAtendente = 0;
    int idSituacao = 0;
    QString contato;
    QString observacoes;
    QDate agendamento; // a follow-up: the row is dated on that day
};

// The contact history of the client on the "Cobrança" page. A new row gets
// its key, today's date and the time from the history rules; a row whose
// date the clerk erased is removed when he leaves the history.
namespace HistoricoCobranca {

// Appends and posts the call to the client's history (the dataset follows
// the current client). False when it could not be posted.
bool Registrar(Dataset &historico, const LigacaoCobranca &ligacao);
// Removes the rows without a date, and only those; the row that was current
// stays current when it remains. How many were removed.
int LimparSemData(Dataset &historico);

} // namespace HistoricoCobranca
