#pragma once

#include "framework/IniFile.h"

#include <QString>

// The receipt-printer section "Impressora40" of the maker's sistema.ini.
struct ConfiguracaoImpressora40
{
    QString nome = QStringLiteral("LPT1");
    int avanco = 9;
    QString cortar = QStringLiteral("N");
    int vias = 1;
    QString tipo = QStringLiteral("M");
    QString impressao = QStringLiteral("P");
};

ConfiguracaoImpressora40 LerConfiguracaoImpressora40(const IniFile &ini);

// The maker's sistema.ini: a folder named after the maker under the system
// configuration folder ("/etc" + "/Quorvant/sistema.ini").
QString CaminhoIniFabricante(const QString &pastaConfiguracao, const QString &nomeEmpresa);
