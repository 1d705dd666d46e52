/*
 * Edits a grid cell with a masked QLineEdit and writes the model a text that keeps the mask's
 * shape. When nothing was typed, the model gets an empty string instead.
 */
#include "framework/dataaware/MaskDelegate.h"

#include "framework/dataaware/EditMask.h"

#include <QLineEdit>

namespace {

const char *const TextoVazio = "textoVazio"; // the editor's text with nothing typed

} // namespace

MaskDelegate::MaskDelegate(const QString &editMask, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_editMask(editMask)
{
}

QWidget *MaskDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setInputMask(EditMask::toInputMask(m_editMask));
    editor->setText(QString());
    // The editor stores its own text() for the empty mask, which may still hold the mask's
    // literals. setModelData compares against it to spot an editor that was never typed into.
    editor->setProperty(TextoVazio, editor->text());
    return editor;
}

void MaskDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *linha = static_cast<QLineEdit *>(editor);
    linha->setText(index.data(Qt::EditRole).toString());
    linha->setCursorPosition(0);
}

void MaskDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *linha = static_cast<QLineEdit *>(editor);
    if (linha->text() == linha->property(TextoVazio).toString()) {
        model->setData(index, QString(), Qt::EditRole);
        return;
    }
    const QString mascara = linha->inputMask();
    QString mostrado = linha->displayText();
    // The last character of a Qt "mask;blank" input mask is its blank character. With
    // "99/99/9999;_" and "12/05" typed, "12/05/____" becomes "12/05/    ", and trimming gives
    // "12/05/".
    if (!mascara.isEmpty())
        mostrado.replace(mascara.back(), QLatin1Char(' '));
    model->setData(index, mostrado.trimmed(), Qt::EditRole);
}
