/*
 * Reads the receipt-printer section of the maker's sistema.ini into the struct, each key falling
 * back to the struct's own default, and builds that ini's path.
 */
#include "system/ConfiguracaoImpressora40.h"

#include <QDir>

ConfiguracaoImpressora40 LerConfiguracaoImpressora40(const IniFile &ini)
{
    const QString secao = QStringLiteral("Impressora40");
    ConfiguracaoImpressora40 c;
    // The printer is a device or a file: its name is kept as written (the
    // flags below are letters compared in capitals).
    c.nome = ini.readString(secao, QStringLiteral("Nome"), QStringLiteral("lpt1"));
    // A width below 20 is raised to 20: Colunas=12 gives 20, Colunas=48 stays 48.
    c.colunas = qMax(20, ini.readInteger(secao, QStringLiteral("Colunas"), 40));
    c.avanco = ini.readInteger(secao, QStringLiteral("Avanço"), 9);
    c.cortar = ini.readString(secao, QStringLiteral("Cortar"), QStringLiteral("N")).toUpper();
    c.vias = ini.readInteger(secao, QStringLiteral("Vias"), 1);
    c.tipo = ini.readString(secao, QStringLiteral("Tipo"), QStringLiteral("M")).toUpper();
    c.impressao = ini.readString(secao, QStringLiteral("Impressão"), QStringLiteral("P")).toUpper();
    c.imprimirRecibo = ini.readString(secao, QStringLiteral("ImprimirRecibo"), QStringLiteral("N")).toUpper();
    c.perguntarRecibo = ini.readString(secao, QStringLiteral("PerguntarRecibo"), QStringLiteral("S")).toUpper();
    return c;
}

QString CaminhoIniFabricante(const QString &pastaConfiguracao, const QString &nomeEmpresa)
{
    // cleanPath merges doubled separators, so a configuration folder given with a trailing slash
    // still yields a single separator before the maker's folder.
    return QDir::cleanPath(pastaConfiguracao + QLatin1Char('/') + nomeEmpresa + QStringLiteral("/sistema.ini"));
}
