#include "../Alvos.h"

#include "system/planilhas/PlanilhaXls.h"

#include "PlanilhaEmArquivo.h"

#include <QCoreApplication>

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
    static char *argv[] = { nome, nullptr };
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    const QString caminho = PlanilhaEmArquivo("xls", dados, tamanho);
    if (caminho.isEmpty())
        return 0;
    Planilha::Limites limites;
    limites.celulas = 20000;
    limites.segundosLeitorXls = 1;
    limites.memoriaLeitorXls = qint64(256) * 1024 * 1024;
    PercorrerPlanilha(PlanilhaXls::ler(caminho, limites));
    return 0;
}
