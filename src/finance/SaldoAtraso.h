#pragma once

#include "data/Money.h"

class Dataset;

// "Saldo Atraso" of the client window: what is still owed on the client's
// open receivables ('A') that are late, as the list counts days late
// (NR_DIAS_ATRASO above 0): each document's value less what was received
// on it, interest and fine aside, like "Saldo Devedor". The rows are those
// of the client's receivable list (tblClientesRecebimentos).
Money SaldoAtraso(const Dataset &recebimentos);
