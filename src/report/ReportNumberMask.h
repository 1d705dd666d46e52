#pragma once

#include "data/Money.h"

#include <QString>

// Writes an amount with a number mask (syntax in ReportFormat.h).
namespace ReportNumberMask {
QString format(Money value, const QString &mask);
}
