#pragma once

#include <QList>
#include <QString>

class Dataset;

// A column of another table that holds keys of the dataset's table.
struct UsoChave
{
    QString tabela;
    QString coluna;
};

// The tables of the suite have no foreign keys: a catalogue row still named
// by other rows must not be deleted. Before each delete of the dataset, the
// current row's key is looked for in every use (a bound parameter); when one
// holds it, or the question cannot be answered, the delete is refused
// (windows then show the message of a record in use).
void RecusarApagarEmUso(Dataset &dataset, const QString &campoChave, const QList<UsoChave> &usos);

// True when some row of the uses holds the key (or the database could not
// tell).
bool ChaveEmUso(Dataset &dataset, const QVariant &chave, const QList<UsoChave> &usos);
