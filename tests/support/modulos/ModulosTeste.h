#pragma once

#include "support/system/SistemaTeste.h"

#include <QString>

#include <functional>
#include <memory>

class Connection;
class TdtmFiscaloria;
class TdtmMerka;
class TdtmRelvanta;

// A started system with the business data modules the main window makes,
// linked the same way: relationship over finance, and the sales module.
// The modules go before the system when it ends.
class ModulosTeste
{
public:
    struct Opcoes
    {
        int usuario = 1;
        // Product tag of the session; empty keeps the one the start-up set.
        QString modulo = QStringLiteral("RELVANTA");
        // The finance settings row naming the client ledger accounts, which
        // a new client needs.
        bool contasClientes = true;
        // Rows written before the modules exist (a fixture of the test).
        std::function<bool(Connection &)> antes;
        // A database of a private server (its location and SYSDBA's
        // password) instead of an empty embedded one.
        QString banco;
        QString senha;
    };

    ModulosTeste();
    ~ModulosTeste();

    // False (with a warning) when a row could not be written.
    bool iniciar(const Opcoes &opcoes);
    bool iniciar() { return iniciar(Opcoes {}); }
    // The debtors of CobrancaFixture, seen by its collector (user 7), with
    // the finance settings the fixture writes itself.
    static Opcoes Cobranca();

    TdtmSistema &sistema() const { return *teste.sistema; }
    Connection &banco() const;

    SistemaTeste teste;
    std::unique_ptr<TdtmFiscaloria> fiscaloria;
    std::unique_ptr<TdtmRelvanta> relvanta;
    std::unique_ptr<TdtmMerka> merka;
};
