#pragma once

#include "data/Connection.h"

#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

// What the picture tools share: the folder named on the command line, the
// sample rows they load, and a window saved as a picture once painted.
namespace Vitrine {

inline QString Pasta(int argc, char **argv)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
}

template <class Comandos> void Carregar(Connection &banco, const Comandos &comandos)
{
    for (const char *sql : comandos)
        if (!banco.execute(QString::fromUtf8(sql)))
            qWarning("falhou: %s", sql);
}

inline void Salvar(QWidget *janela, const QString &pasta, const QString &nome)
{
    QTest::qWait(300);
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

} // namespace Vitrine
