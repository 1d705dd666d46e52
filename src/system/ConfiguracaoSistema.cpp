/*
 * Turns sistema.ini and the command line into the start-up's settings. The first argument picks
 * the key of the connection string, and the folder of that string gives the default temporary
 * database. The remaining keys are read with their defaults, and some with floors.
 */
#include "system/ConfiguracaoSistema.h"

#include <algorithm>
#include <limits>

ChaveBanco EscolherChaveBanco(const QStringList &argumentos)
{
    const QString primeiro = argumentos.value(0);
    if (primeiro.startsWith(QLatin1String("BD=")))
        return { QStringLiteral("Bancos"), QStringLiteral("Dir") + primeiro.mid(3, 3) };
    return { QStringLiteral("Dados"), QStringLiteral("Dir") };
}

QString PastaDoBanco(const QString &caminhoBanco)
{
    // The last slash of either kind ends the folder. Without one, a server prefix ends at its
    // colon, so "srv:base.fdb" gives "srv:", and a bare file name gives empty text.
    qsizetype fim = std::max(caminhoBanco.lastIndexOf(QLatin1Char('/')), caminhoBanco.lastIndexOf(QLatin1Char('\\')));
    if (fim < 0)
        fim = caminhoBanco.lastIndexOf(QLatin1Char(':'));
    return caminhoBanco.left(fim + 1);
}

ConfiguracaoSistema LerConfiguracaoSistema(const IniFile &ini, const QStringList &argumentos)
{
    ConfiguracaoSistema c;
    if (ini.readString(QStringLiteral("Atualização"), QStringLiteral("Situação"), QStringLiteral("N"))
        == QLatin1String("S")) {
        c.situacao = ConfiguracaoSistema::Situacao::EmAtualizacao;
        return c;
    }
    const ChaveBanco chave = EscolherChaveBanco(argumentos);
    c.caminhoBanco = ini.readString(chave.secao, chave.chave);
    if (c.caminhoBanco.isEmpty()) {
        c.situacao = ConfiguracaoSistema::Situacao::SemBancoDados;
        return c;
    }
    const QString temp = QStringLiteral("Temp"), dir = QStringLiteral("Dir");
    // Temp/Dir is read first with no default; only when that is empty is it read again, with the
    // database's folder plus temp.gdb as the default.
    c.diretorioTemporario = ini.readString(temp, dir);
    if (c.diretorioTemporario.isEmpty())
        c.diretorioTemporario = ini.readString(temp, dir, PastaDoBanco(c.caminhoBanco) + QStringLiteral("temp.gdb"));
    c.ajustarDataHora = ini.readBool(QStringLiteral("Sistema"), QStringLiteral("AjustarDataHora"), true);
    c.inicioMinutos = ini.readInteger(QStringLiteral("Sistema"), QStringLiteral("Inicio"), 0);
    // The product is worked out in 64 bits and clamped: 40000 minutes is 2,400,000,000 ms, beyond
    // the int range, so it becomes 2147483647.
    c.intervaloConexaoMs = int(std::clamp<qint64>(
        qint64(c.inicioMinutos) * 60000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    c.tipoInstalacao = ini.readString(QStringLiteral("Instalacao"), QStringLiteral("Tipo"));
    c.senhaBanco
        = ini.readString(QStringLiteral("Dados"), QStringLiteral("Senha"), qEnvironmentVariable("ISC_PASSWORD"));
    c.senhaMaster = ini.readString(QStringLiteral("Sistema"), QStringLiteral("SenhaMaster"), c.senhaMaster);
    c.programaBackup = ini.readString(QStringLiteral("Sistema"), QStringLiteral("ProgramaBackup"), c.programaBackup);
    c.programaSuporte = ini.readString(QStringLiteral("Sistema"), QStringLiteral("ProgramaSuporte"), c.programaSuporte);
    // Zero or negative waits and cell limits are raised to 1.
    c.esperaBloqueio
        = std::max(ini.readInteger(QStringLiteral("Sistema"), QStringLiteral("EsperaBloqueio"), c.esperaBloqueio), 1);
    c.maximoCelulasPlanilha = std::max(ini.readInteger(QStringLiteral("Sistema"),
                                           QStringLiteral("MaximoCelulasPlanilha"), int(c.maximoCelulasPlanilha)),
        1);
    c.painelCobranca = ini.readBool(QStringLiteral("Sistema"), QStringLiteral("PainelCobranca"), true);
    return c;
}
