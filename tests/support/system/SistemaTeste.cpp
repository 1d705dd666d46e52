/*
 * Prepares a temporary program folder and starts the system module over it. A template database
 * with the whole schema is built once per process in a static temporary folder. Each
 * copiarBancoVazio copies that template over the folder's database, so the schema is never built
 * twice. iniciar always destroys any previous system before it constructs a new one from the
 * program folder, the arguments, the etc folder and the version.
 */
#include "support/system/SistemaTeste.h"

#include "support/data/Consulta.h"

#include "data/Connection.h"
#include "framework/UserSetting.h"
#include "system/EsquemaBanco.h"

#include <QDir>
#include <QFile>

namespace {

QString criarModelo()
{
    // Static, so the template outlives every test of the program. Any database error while
    // building it aborts the run through qFatal.
    static TempDir pasta;
    const QString caminho = pasta.file("modelo.fdb");
    Connection conexao;
    conexao.setErrorHandler([](const DatabaseError &e) { qFatal("modelo: %s", qPrintable(e.text())); });
    ConnectionSettings configuracao;
    configuracao.location = caminho;
    if (!conexao.create(configuracao) || !EsquemaBanco::Criar(conexao))
        qFatal("não foi possível criar o banco modelo");
    return caminho;
}

} // namespace

SistemaTeste::SistemaTeste()
{
    UserSetting::setStorePath(programa.file("registro.ini"));
    QDir().mkpath(programa.file("dados"));
}

SistemaTeste::~SistemaTeste()
{
    sistema.reset();
}

void SistemaTeste::escreverIni(const QByteArray &extra) const
{
    programa.write("sistema.ini",
        "[Dados]\r\nDir=" + caminhoBanco().toLocal8Bit() + "\r\n[Sistema]\r\nAjustarDataHora=0\r\n" + extra);
}

void SistemaTeste::copiarBancoVazio() const
{
    static const QString modelo = criarModelo();
    QFile::remove(caminhoBanco());
    QFile::copy(modelo, caminhoBanco());
    // The copy is given owner read and write, so that the system can open it for writing.
    QFile(caminhoBanco()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TdtmSistema *SistemaTeste::iniciar(const QStringList &argumentos, std::optional<QString> versao)
{
    // The old system is destroyed before the new one is made, so two instances never hold the
    // database at once.
    sistema.reset();
    OpcoesSistema opcoes { programa.path(), argumentos, etc.path(), versao };
    sistema = std::make_unique<TdtmSistema>(opcoes);
    return sistema.get();
}

bool SistemaTeste::inserir(const QString &tabela, const QVariantMap &valores) const
{
    return Consulta::Inserir(sistema->IBODatabase, tabela, valores);
}

TdtmSistema *SistemaTeste::iniciarVazio()
{
    escreverIni();
    copiarBancoVazio();
    return iniciar();
}
