#pragma once

#include "system/udtmSistema.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A program folder in a temporary directory: a new database with the whole
// schema (and the given statements run on it), its sistema.ini, the user
// settings kept there, and the started system module. A database error
// stops the benchmark.
class SistemaBench
{
public:
    explicit SistemaBench(const QStringList &carga = {});

    QTemporaryDir pasta;
    std::unique_ptr<TdtmSistema> sistema;
};
