#pragma once

#include <QString>

// The user's own folder of the program's files (with a trailing "/"), for
// what cannot be written beside the executable: a program folder is
// read-only on Linux as a rule.
QString PastaDadosUsuario();

// base + subpasta + "/" when it can be made and written there, else the
// same under PastaDadosUsuario(); empty when neither can.
QString PastaParaGravar(const QString &base, const QString &subpasta);
