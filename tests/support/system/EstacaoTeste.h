#pragma once

#include "data/Connection.h"

#include <QString>

#include <functional>

// A workstation of a test over a private server, run in a child process:
// its connection settings, and a run that connects, does the work and
// reports through the exit code (1 when the connection failed or the
// database reported an error, which goes to stderr).
namespace EstacaoTeste {

ConnectionSettings Configuracao(const QString &local, const QString &senha);
int Rodar(const QString &local, const QString &senha, const std::function<void(Connection &)> &trabalho);

} // namespace EstacaoTeste
