#pragma once

#include <QString>

class Dataset;

// The " Procurar por: " choices of the client window's search page: the
// order the client list takes and the field the search box looks in.
namespace ProcuraClientes {

enum class Escolha { Nome, Fantasia, Codigo, CPF, CNPJ };

struct Procura
{
    QString titulo; // the choice's caption
    QString ordem; // column the list is ordered by
    QString campo; // field searched
    bool primeiro; // the list goes to its first row
};

const Procura &Definicao(Escolha escolha);
// Replaces the trailing ORDER BY of the list's SQL; an open list whose
// order changed is read again and, when told to, stays on its client.
bool Ordenar(Dataset &clientes, const QString &coluna, bool ficar = true);
// Orders the list for the choice and, when it says so, goes to the first row.
bool Aplicar(Dataset &clientes, Escolha escolha);

} // namespace ProcuraClientes
