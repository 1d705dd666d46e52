#pragma once

#include "registries/DescritorRegistro.h"

// The list registries of the classification, geography, function and
// attendant tables, one descriptor a window.
namespace Registros {
const QList<DescritorRegistro> &Todos();
// The registry of a window class (TcadSegmentos...); nullptr when none.
const DescritorRegistro *Descritor(const QString &classe);
} // namespace Registros
