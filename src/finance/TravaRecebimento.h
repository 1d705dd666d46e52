#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;
class Dataset;

// Every change of a receivable's state (a settlement, the closing of a debt
// by an agreement) is made on what the clerk saw: before writing, the
// receivable is locked inside the unit of work under way and checked to be
// still open with the values its window showed. Another workstation may have
// settled it, closed it by agreement or changed its amounts meanwhile; then
// nothing is written and the clerk is told who changed it and when.
namespace TravaRecebimento {

// The columns of a receivable a window shows and a change depends on.
struct Mostrado
{
    int id = 0;
    QVariantList valores; // in the order of the columns checked; none: only "still open" is checked
};

// What a row of a dataset over FSC_RECEBIMENTOS shows (its position among
// the visible rows), or its current row. A row being edited shows what was
// typed: take it before the edit begins (Dataset::beforeEdit).
Mostrado DaLinha(const Dataset &recebimentos, int linhaVisivel);
Mostrado DoDataset(const Dataset &recebimentos);

// Locks the receivable in the unit of work under way (the caller's) and
// checks it is still an open receivable with the values shown. Empty when it
// may be changed; otherwise the message for the clerk ("Este recebimento já
// foi baixado por <usuário> em <data>", or the like; empty text when the
// database failed and its handler has told the clerk already): then the
// caller writes nothing and undoes its unit. The lock lasts until the unit ends.
std::optional<QString> Verificar(Connection &conexao, const Mostrado &mostrado);

} // namespace TravaRecebimento
