/*
 * Reads arbitrary bytes as an IniFile and then reads the same keys, with the same defaults, that
 * the start-up asks for, so that broken sections and values go through the typed reads.
 */
#include "../Alvos.h"

#include "framework/IniFile.h"

// sistema.ini as the start-up reads it.
int alvoArquivoIni(const std::uint8_t *dados, std::size_t tamanho)
{
    const IniFile ini = IniFile::fromBytes(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)));
    ini.readString(QStringLiteral("Dados"), QStringLiteral("Dir"));
    ini.readInteger(QStringLiteral("Sistema"), QStringLiteral("EsperaBloqueio"), 5);
    ini.readBool(QStringLiteral("Sistema"), QStringLiteral("AjustarDataHora"), true);
    return 0;
}
