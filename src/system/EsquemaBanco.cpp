#include "system/EsquemaBanco.h"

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
    return !scripts.isEmpty();
}
