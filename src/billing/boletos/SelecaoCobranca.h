#pragma once

#include <QString>
#include <QVariantMap>

struct EntradasCobranca;

// The query of the receivables a run prints: open receivables ('R', 'A',
// not received) of a client's ledger account with a document number, and
// the selection of the inputs as bound parameters (:ID_RECEBIMENTO,
// :DT_INICIAL, ...), ordered by client name and due date.
//
// Besides its printed columns each row carries the client's correspondence
// choice and the father's, mother's and responsible person's addresses, so
// that the addressee is known without moving the shared client list, and
// VL_LIQUIDO counts an empty slip discount as 0.
struct SelecaoCobranca
{
    QString sql;
    QVariantMap parametros;

    static SelecaoCobranca Montar(const EntradasCobranca &entradas);
};
