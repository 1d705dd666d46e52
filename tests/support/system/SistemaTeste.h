#pragma once

#include "support/data/TempDir.h"
#include "support/framework/FakeServices.h"
#include "system/udtmSistema.h"

#include <memory>

// A program folder with its sistema.ini, a database and fake services, for
// tests that start the system module.
class SistemaTeste
{
public:
    SistemaTeste();
    ~SistemaTeste();

    QString caminhoBanco() const { return programa.file("dados/relvanta.fdb"); }
    // sistema.ini naming the database, clock adjustment off, plus extra lines.
    void escreverIni(const QByteArray &extra = {}) const;
    // Puts a copy of an empty database with the whole schema (made once per
    // test program) where sistema.ini points.
    void copiarBancoVazio() const;
    // Starts the system module; a stop of the program throws ProcessTerminated.
    TdtmSistema *iniciar(const QStringList &argumentos = {}, std::optional<QString> versao = {});
    // sistema.ini, an empty database and the started system module: the
    // usual start of a test.
    TdtmSistema *iniciarVazio();
    void encerrar() { sistema.reset(); }
    // Inserts a row into a table of the started system's database, the
    // columns named by the keys; false (and a warning) when it fails.
    bool inserir(const QString &tabela, const QVariantMap &valores) const;

    TempDir programa;
    TempDir etc;
    FakeServices services;
    std::unique_ptr<TdtmSistema> sistema;
};
