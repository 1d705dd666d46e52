#pragma once

#include "framework/IniFile.h"

#include <QString>

// The receipt-printer section "Impressora40" of the maker's sistema.ini.
struct ConfiguracaoImpressora40
{
    QString nome = QStringLiteral("lpt1");
    // Characters a line of the printer holds ("Colunas").
    int colunas = 40;
    int avanco = 9;
    QString cortar = QStringLiteral("N");
    int vias = 1;
    QString tipo = QStringLiteral("M");
    QString impressao = QStringLiteral("P");
    // Receipts of a settlement: printed at all ("S"), and asked for first
    // ("S"). The suite keeps them with the subscriber product's settings,
    // which this program does not load; the maker's ini is shared by the
    // suite's programs on a workstation.
    QString imprimirRecibo = QStringLiteral("N");
    QString perguntarRecibo = QStringLiteral("S");
};

ConfiguracaoImpressora40 LerConfiguracaoImpressora40(const IniFile &ini);

// The maker's sistema.ini: a folder named after the maker under the system
// configuration folder ("/etc" + "/Quorvant/sistema.ini").
QString CaminhoIniFabricante(const QString &pastaConfiguracao, const QString &nomeEmpresa);
