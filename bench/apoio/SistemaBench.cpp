/*
 * Sets up the program folder in a fixed order. First the database and schema are made and the
 * given statements run, on a connection that leaves scope before the module starts. Then
 * sistema.ini is written, pointing at the database, and last the system module is started.
 */
#include "apoio/SistemaBench.h"

#include "data/Connection.h"
#include "framework/UserSetting.h"
#include "system/EsquemaBanco.h"

#include <QDir>
#include <QFile>

namespace {

// qFatal ends the process, so a database error aborts the benchmark instead of letting it go on
// with missing data.
void parar(const DatabaseError &e)
{
    qFatal("%s", qPrintable(e.text()));
}

} // namespace

SistemaBench::SistemaBench(const QStringList &carga)
{
    const QString banco = pasta.filePath(QStringLiteral("dados/relvanta.fdb"));
    QDir().mkpath(pasta.filePath(QStringLiteral("dados")));
    UserSetting::setStorePath(pasta.filePath(QStringLiteral("registro.ini")));
    {
        Connection c;
        c.setErrorHandler(&parar);
        ConnectionSettings cfg;
        cfg.location = banco;
        if (!c.create(cfg) || !EsquemaBanco::Criar(c))
            qFatal("banco não criado");
        // The statements' results are not checked, but a failure still reaches parar through the
        // error handler.
        for (const QString &comando : carga)
            c.execute(comando);
    }
    QFile ini(pasta.filePath(QStringLiteral("sistema.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Dados]\r\nDir=" + banco.toLocal8Bit() + "\r\n[Sistema]\r\nAjustarDataHora=0\r\n");
    ini.close();
    sistema = std::make_unique<TdtmSistema>(
        OpcoesSistema { pasta.path() + QLatin1Char('/'), {}, pasta.path(), std::nullopt });
    sistema->IBODatabase.setErrorHandler(&parar);
}
