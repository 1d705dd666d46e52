/*
 * Sets the selection field row by row through Gravar, which edits, sets and posts one row and
 * cancels the edit when any step fails. MarcarTodosCom walks the whole list between
 * disableControls and enableControls.
 */
#include "system/MarcacaoRegistros.h"

#include "data/Dataset.h"

const QString MarcacaoRegistros::Campo = QStringLiteral("TP_SELECIONADO");

bool MarcacaoRegistros::MarcarTodos(Dataset &dataset)
{
    return MarcarTodosCom(dataset, QStringLiteral("S"));
}

bool MarcacaoRegistros::DesmarcarTodos(Dataset &dataset)
{
    return MarcarTodosCom(dataset, QStringLiteral("N"));
}

bool MarcacaoRegistros::Alternar(Dataset &dataset)
{
    if (!dataset.isActive() || dataset.isEmpty())
        return false;
    const bool marcado = dataset.value(Campo).toString() == QLatin1String("S");
    return Gravar(dataset, marcado ? QStringLiteral("N") : QStringLiteral("S"));
}

bool MarcacaoRegistros::MarcarTodosCom(Dataset &dataset, const QString &valor)
{
    if (!dataset.isActive())
        return false;
    const int atual = dataset.recNo();
    bool ok = true;
    dataset.disableControls();
    for (dataset.first(); ok && !dataset.eof(); dataset.next())
        ok = Gravar(dataset, valor);
    // After a refusal the position is not moved back, so the refused row stays current.
    if (ok)
        dataset.moveTo(atual);
    dataset.enableControls();
    return ok;
}

bool MarcacaoRegistros::Gravar(Dataset &dataset, const QString &valor)
{
    if (dataset.edit() && dataset.setValue(Campo, valor) && dataset.post())
        return true;
    // Only a row left in edit is cancelled, which puts its fields back as they were.
    if (dataset.isEditing())
        dataset.cancel();
    return false;
}
