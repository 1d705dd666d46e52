#pragma once

#include <QString>

#include <functional>

class Connection;
struct ConnectionSettings;

// A new local database, never left half built under its own name: it is
// built under a temporary name in the same folder (the schema, then the
// first rows) and renamed only when complete. A program killed on the way
// leaves just the temporary file, which the next creation replaces.
class CriacaoBanco
{
public:
    // True for a local database file that does not exist in a folder that
    // does (a missing or closed folder is the connection's error to report).
    static bool Ausente(const QString &caminhoBanco);
    // The name the file has while it is built.
    static QString CaminhoTemporario(const QString &caminhoBanco);
    static const QString TextoProgresso;

    // Builds the database named by configuracao.location on the connection,
    // showing the progress window: schema scripts, then primeirasLinhas; the
    // connection is closed before the file gets its final name. Errors go to
    // the connection's handler; false when the database was not made.
    static bool Criar(
        Connection &conexao, const ConnectionSettings &configuracao, const std::function<bool()> &primeirasLinhas);
};
