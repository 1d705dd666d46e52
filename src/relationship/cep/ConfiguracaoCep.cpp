/*
 * Reads the postal-code settings and keeps each default unless the value is usable; a time limit
 * outside 1 to 600 seconds, such as 0 or 900, is ignored.
 */
#include "relationship/cep/ConfiguracaoCep.h"

#include "framework/IniFile.h"

ConfiguracaoCep LerConfiguracaoCep(const IniFile &ini)
{
    ConfiguracaoCep c;
    const QString endereco = ini.readString(QStringLiteral("CEP"), QStringLiteral("Endereco")).trimmed();
    if (!endereco.isEmpty())
        c.endereco = endereco;
    const int segundos = ini.readInteger(QStringLiteral("CEP"), QStringLiteral("TempoLimite"), 0);
    if (segundos > 0 && segundos <= 600)
        c.tempoLimiteMs = segundos * 1000;
    return c;
}
