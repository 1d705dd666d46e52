#pragma once

#include "system/ConfiguracaoSistema.h"

#include <QString>
#include <QStringList>

// Where sistema.ini is looked for, in this order: beside the executable (as
// the suite's other programs keep it), the user's configuration folder
// ($XDG_CONFIG_HOME/Quorvant), then the machine's (/etc/Quorvant). Each
// folder ends with "/".
QStringList PastasConfiguracao(const QString &pastaPrograma);

// The first of the folders whose sistema.ini names the database (the key the
// arguments choose) or holds the update notice; empty when none does. A
// sistema.ini with other sections only (the receipt printer's, in the
// machine's folder) does not count.
QString LocalizarConfiguracao(const QStringList &pastas, const ChaveBanco &chave);

// Where a sistema.ini written by the program goes: beside the executable
// when that folder can be written, else the user's configuration folder.
// What a sistema.ini there already holds is kept.
QString PastaNovaConfiguracao(const QString &pastaPrograma);
