#include "../Alvos.h"

#include "system/PlanilhaXls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

// The workbook goes the way the import reads it: through a file, to the
// reader program (relvanta-leitor-xls, where libfreexl runs under its
// limits) and back through its pipe. A fault of the library ends that
// process and is a refusal; a finding is one in the program's side. The
// limits are small so that every input ends quickly.
int alvoPlanilhaXls(const std::uint8_t *dados, std::size_t tamanho)
{
    // The child's end is told through the application's event loop.
    static int argc = 1;
    static char nome[] = "fuzz_planilha_xls";
    static char *argv[] = {nome, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    static const QString caminho
        = QDir::temp().filePath(QStringLiteral("relvanta-fuzz-%1.xls").arg(QString::number(qint64(getpid()))));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    arquivo.write(reinterpret_cast<const char *>(dados), qint64(tamanho));
    arquivo.close();
    Planilha::Limites limites;
    limites.celulas = 20000;
    limites.segundosLeitorXls = 1;
    limites.memoriaLeitorXls = qint64(256) * 1024 * 1024;
    const Planilha planilha = PlanilhaXls::ler(caminho, limites);
    for (const Planilha::Linha &linha : planilha.linhas)
        for (const QVariant &celula : linha)
            Planilha::texto(celula);
    return 0;
}
