#include "../Alvos.h"

#include "system/PlanilhaXlsx.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

// The workbook goes through a file, as the import reads it, with a small
// cell limit so that every input ends quickly.
int alvoPlanilhaXlsx(const std::uint8_t *dados, std::size_t tamanho)
{
    static const QString caminho =
        QDir::temp().filePath(QStringLiteral("relvanta-fuzz-%1.xlsx").arg(QString::number(qint64(getpid()))));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    arquivo.write(reinterpret_cast<const char *>(dados), qint64(tamanho));
    arquivo.close();
    Planilha::Limites limites;
    limites.celulas = 20000;
    const Planilha planilha = PlanilhaXlsx::ler(caminho, limites);
    for (const Planilha::Linha &linha : planilha.linhas)
        for (const QVariant &celula : linha)
            Planilha::texto(celula);
    return 0;
}
