#pragma once

#include "data/Money.h"

#include <QString>

// The situation a receivable takes when it is saved: settled ('B') when what
// was received pays the document with its discount, fine and interest, open
// ('A') otherwise. A receivable taken into a collection agreement
// (prioridade 'S') is settled within five cents either way; any other one
// only on the exact amount, so an overpayment leaves it open. Situations
// other than 'A' and 'B' ('X', left out of collection) are kept as they are.
struct ValoresRecebimento
{
    Money documento;
    Money desconto;
    Money multa;
    Money juros;
    Money recebido;
};

QString SituacaoRecebimento(const QString &situacao, const QString &prioridade, const ValoresRecebimento &valores);
