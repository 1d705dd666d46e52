#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The checks of the database after the workstations: no number or code
// handed out twice, no counter behind its table, every receivable in one
// state, the settlements in the database equal to the workstations' and
// each paid in full by its receiving forms, and the server's full
// validation (gfix -v -full) clean.
namespace Verificacao {

struct Resultado
{
    QStringList linhas; // "ok  <check>" or "FALHA <check>: <what was found>"
    int falhas = 0;
};

Resultado Verificar(Connection &banco, qint64 centavosBaixados);
// gfix -v -full through the server; the tool's output is added to the lines.
void Validar(const QString &local, const QString &senha, Resultado &resultado);

} // namespace Verificacao
