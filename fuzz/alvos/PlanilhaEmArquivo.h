#pragma once

#include "system/planilhas/Planilha.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

#include <unistd.h>

// Spreadsheet readers take a file: the input is written to one of this
// process's own (with the given extension); empty when it cannot be written.
inline QString PlanilhaEmArquivo(const char *extensao, const std::uint8_t *dados, std::size_t tamanho)
{
    const QString caminho = QDir::temp().filePath(
        QStringLiteral("relvanta-fuzz-%1.%2").arg(QString::number(qint64(getpid())), QLatin1String(extensao)));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    arquivo.write(reinterpret_cast<const char *>(dados), qint64(tamanho));
    return caminho;
}

// Every cell read goes through the conversion the import uses.
inline void PercorrerPlanilha(const Planilha &planilha)
{
    for (const Planilha::Linha &linha : planilha.linhas)
        for (const QVariant &celula : linha)
            Planilha::texto(celula);
}
