#pragma once

#include <QDateTime>
#include <QString>

// The two operating-system calls of the program, through the services.

// Sets the workstation clock to momento to the second (milliseconds 0).
// A refusal by the system is ignored.
void AcertarRelogio(const QDateTime &momento);

// The computer name, at most 15 characters; empty when it cannot be read.
QString NomeComputador();
