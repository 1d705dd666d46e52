#pragma once

#include "data/Money.h"

class Dataset;

// The totals of a client's debt listing (the "Cobrança" page): how many
// debts, the sums of documents, interest and fines and their total, and the
// total of the marked debts (their calculated debt, or the document when it
// has none), which is the base of an agreement.
struct TotaisCobranca
{
    int debitos = 0;
    Money documentos;
    Money juros;
    Money multas;
    Money total;
    Money marcados;

    // Walks every listed debt without moving the window's current row.
    static TotaisCobranca Calcular(Dataset &debitos);
};
