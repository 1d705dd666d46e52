#pragma once

#include <QString>

class Dataset;

// The selection mark (TP_SELECIONADO "S"/"N") of the rows of a list: all
// marked, all unmarked, or the current row switched. Each row is edited and
// posted, so its record rules run; windows and details are not told of the
// moves until the end, and the row that was current stays current. A row
// the database refuses stops the work there: it is put back as it was, the
// rows posted before it stay posted. The busy cursor is the caller's.
class MarcacaoRegistros
{
public:
    static const QString Campo; // "TP_SELECIONADO"

    static bool MarcarTodos(Dataset &dataset);
    static bool DesmarcarTodos(Dataset &dataset);
    // "S" becomes "N"; anything else (empty, null, "N") becomes "S".
    static bool Alternar(Dataset &dataset);

private:
    static bool MarcarTodosCom(Dataset &dataset, const QString &valor);
    static bool Gravar(Dataset &dataset, const QString &valor);
};
