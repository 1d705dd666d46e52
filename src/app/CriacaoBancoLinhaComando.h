#pragma once

#include <QString>

// "relvanta --criar-banco <arquivo>": makes a new database with the whole
// schema and its first rows, as the first start does, without a display or
// questions (an administrator's step when setting up a server). Messages go
// to the standard error; 0 when the database was made.
int CriarBancoLinhaComando(const QString &arquivo);
