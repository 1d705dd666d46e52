/*
 * Reads the API address from key Api of section Remoto in sistema.ini, or else uses the built-in
 * default.
 */
#include "remote/udtmRemoto.h"

#include "framework/IniFile.h"

TdtmRemoto::TdtmRemoto(const QString &diretorioSistema, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dtmRemoto"));
    // Plain concatenation, so diretorioSistema must end with a path separator.
    EnderecoApi = IniFile(diretorioSistema + QStringLiteral("sistema.ini"))
                      .readString(QStringLiteral("Remoto"), QStringLiteral("Api"), EnderecoApiPadrao);
}
