#pragma once

#include <QStringList>

#include <memory>

class TdtmRemoto;
class TdtmSistema;
class TfrmRelvanta;

// The modules and the main window of a running program, created in the
// start-up order and living until it ends.
struct Aplicacao
{
    std::unique_ptr<TdtmRemoto> dtmRemoto;
    std::unique_ptr<TdtmSistema> dtmSistema;
    std::unique_ptr<TfrmRelvanta> frmRelvanta;

    Aplicacao();
    ~Aplicacao();
};

// Creates the modules and the main window in order. The program's folder and
// the arguments after the program name are given by the entry point.
std::unique_ptr<Aplicacao> IniciarAplicacao(const QString &diretorioSistema, const QStringList &argumentos);
