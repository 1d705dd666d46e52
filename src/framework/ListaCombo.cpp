/*
 * Helpers for plain combos: one fills a combo from an open dataset's rows, the other tells user
 * focus moves apart from those of the combo's own popup.
 */
#include "framework/ListaCombo.h"

#include "data/Dataset.h"

#include <QComboBox>
#include <QFocusEvent>

void PreencherCombo(QComboBox *combo, Dataset *lista, const QString &chave, const QString &exibido,
    const std::function<bool(int linha)> &aceita)
{
    combo->clear();
    combo->addItem(QString(), 0);
    if (!lista || !lista->isActive())
        return;
    const int k = lista->fieldIndex(chave);
    const int e = lista->fieldIndex(exibido);
    // If either column name is not in the dataset, only the empty item remains.
    for (int linha = 0; k >= 0 && e >= 0 && linha < lista->recordCount(); ++linha) {
        if (!aceita || aceita(linha))
            combo->addItem(lista->valueAt(linha, e).toString(), lista->valueAt(linha, k));
    }
}

bool FocoDoUsuario(const QEvent *evento)
{
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return false;
    // Only the popup reason is excluded; every other focus in or out counts as the user's.
    return static_cast<const QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason;
}
