/*
 * Reads the schema scripts from the :/schema resource folder and runs them to build a new
 * database. GarantirTabela instead picks out one table's statements from the same scripts to add
 * that table to an existing database. TemTabela checks the engine's RDB$RELATIONS catalogue, and
 * GarantirTabela calls it both before and after running the statements.
 */
#include "system/EsquemaBanco.h"

#include "data/Connection.h"
#include "data/SqlScript.h"

#include <QDir>
#include <QFile>

QStringList EsquemaBanco::Scripts()
{
    QStringList textos;
    const QStringList arquivos
        = QDir(QStringLiteral(":/schema")).entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name);
    for (const QString &nome : arquivos) {
        QFile arquivo(QStringLiteral(":/schema/") + nome);
        if (arquivo.open(QIODevice::ReadOnly))
            textos.append(QString::fromUtf8(arquivo.readAll()));
    }
    return textos;
}

bool EsquemaBanco::Criar(Connection &conexao, const std::function<void()> &aposScript)
{
    const QStringList scripts = Scripts();
    for (const QString &texto : scripts) {
        if (!SqlScript(texto).run(conexao))
            return false;
        if (aposScript)
            aposScript();
    }
    // An empty resource folder counts as failure, so a database is never taken as created with no
    // tables.
    return !scripts.isEmpty();
}

bool EsquemaBanco::TemTabela(Connection &conexao, const QString &tabela)
{
    // The name is compared exactly as given, so the caller must pass it as the catalogue stores
    // it.
    return conexao
               .selectRow(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), { tabela })
               .value(0)
               .toInt()
        > 0;
}

bool EsquemaBanco::GarantirTabela(Connection &conexao, const QString &tabela)
{
    if (TemTabela(conexao, tabela))
        return true;
    // Statements are matched by text: a CREATE TABLE beginning with "CREATE TABLE name (" and a
    // CREATE INDEX containing " ON name ("; e.g. for table T, "CREATE INDEX IX ON T (A)" matches
    // but "ON T(A)" without the space does not.
    const QString criar = QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" (");
    const QString indice = QStringLiteral(" ON ") + tabela + QStringLiteral(" (");
    for (const QString &texto : Scripts()) {
        const SqlScript script(texto);
        for (const QString &comando : script.statements()) {
            const bool daTabela = comando.startsWith(criar)
                || (comando.startsWith(QStringLiteral("CREATE INDEX")) && comando.contains(indice));
            if (daTabela)
                conexao.executeDirect(comando, true);
        }
    }
    conexao.clearStatements();
    return TemTabela(conexao, tabela);
}
