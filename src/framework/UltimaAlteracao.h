#pragma once

#include <QString>

class Dataset;

// "USER - DATE TIME" of the current row of a dataset: who changed it last
// (its ID_USUARIO looked up in the users' dataset, when that is open) and
// when (its DT_ATUALIZACAO). Only the time when the user is not found. A
// positive corte cuts the user's name to that many characters, then trims it.
QString TextoUltimaAlteracao(Dataset &linha, Dataset &usuarios, int corte = 0);
