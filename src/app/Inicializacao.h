#pragma once

#include "system/udtmSistema.h"

#include <QStringList>

#include <memory>

class TdtmCep;
class TdtmDorvika;
class TdtmFiscaloria;
class TdtmMerka;
class TdtmRelvanta;
class TdtmRemoto;
class TdtmSistema;
class TdtmTalvo;
class TfrmRelvanta;

// The modules and the main window of a running program, created in the
// start-up order and living until it ends.
struct Aplicacao
{
    std::unique_ptr<TdtmRemoto> dtmRemoto;
    std::unique_ptr<TdtmSistema> dtmSistema;
    std::unique_ptr<TdtmCep> dtmCep;
    std::unique_ptr<TfrmRelvanta> frmRelvanta;
    std::unique_ptr<TdtmRelvanta> dtmRelvanta;
    std::unique_ptr<TdtmFiscaloria> dtmFiscaloria;
    std::unique_ptr<TdtmTalvo> dtmTalvo;
    std::unique_ptr<TdtmMerka> dtmMerka;
    std::unique_ptr<TdtmDorvika> dtmDorvika;

    Aplicacao();
    // The main window goes first (its controls are bound to the modules'
    // data), then the modules in the reverse order of their creation.
    ~Aplicacao();
};

// Creates the modules and the main window in order, the later modules behind
// the splash window.
std::unique_ptr<Aplicacao> IniciarAplicacao(const OpcoesSistema &opcoes, bool mostrarSplash = true);
