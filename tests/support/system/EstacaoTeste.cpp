/*
 * Builds connection settings from a location and password. Runs a workstation's work on a fresh
 * connection whose error handler counts every database error and prints it to stderr.
 */
#include "support/system/EstacaoTeste.h"

#include "support/framework/FakeServices.h"

#include <cstdio>

namespace EstacaoTeste {

ConnectionSettings Configuracao(const QString &local, const QString &senha)
{
    ConnectionSettings cfg;
    cfg.location = local;
    cfg.password = senha;
    return cfg;
}

int Rodar(const QString &local, const QString &senha, const std::function<void(Connection &)> &trabalho)
{
    FakeServices services;
    Connection conexao;
    int erros = 0;
    // The handler captures the counter by reference; the connection that holds the handler dies in
    // this same frame.
    conexao.setErrorHandler([&](const DatabaseError &e) {
        ++erros;
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    });
    // The work is never run when the connection fails to open.
    if (!conexao.open(Configuracao(local, senha)))
        return 1;
    trabalho(conexao);
    return erros ? 1 : 0;
}

} // namespace EstacaoTeste
