#pragma once

#include <QString>

#include <functional>

class Dataset;
class QComboBox;
class QEvent;

// Fills a plain combo with the rows of a registry: the display column shown,
// the key as the item's data, an empty first item (key 0) for nothing
// chosen. A condition, when given, leaves out the rows it refuses.
void PreencherCombo(QComboBox *combo, Dataset *lista, const QString &chave, const QString &exibido,
    const std::function<bool(int linha)> &aceita = {});

// A focus event of a combo that the user's moving brought, not its own list
// opening or closing (Qt::PopupFocusReason): the list must not be filled
// again then, or the item being chosen is lost.
bool FocoDoUsuario(const QEvent *evento);
