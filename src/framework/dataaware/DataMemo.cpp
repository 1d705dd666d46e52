/*
 * Ties a QPlainTextEdit to one field through the inherited link. refresh() loads the field's value
 * and clears the document's modified flag; commit() writes the text back when that flag is set and
 * then reloads the field. Keys that change the text, and pasted or dropped data, first ask the
 * link to enter edit and are dropped when it refuses. As in the line edit, focus out commits
 * except on window deactivation or a popup.
 */
#include "framework/dataaware/DataMemo.h"

#include "framework/dataaware/FieldLink.h"

#include <QKeyEvent>

DataMemo::DataMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , DataAwareControl(this)
{
    // Tab goes on to the next control, as in every field: a memo that kept
    // it would hold the keyboard.
    setTabChangesFocus(true);
    link()->setCommitHandler([this] { return commit(); });
    connect(link(), &FieldLink::refreshNeeded, this, &DataMemo::refresh);
}

DataMemo::DataMemo(DataSource *source, const QString &fieldName, QWidget *parent)
    : DataMemo(parent)
{
    setFieldName(fieldName);
    setDataSource(source);
}

bool DataMemo::isModified() const
{
    return document()->isModified();
}

void DataMemo::refresh()
{
    const QVariant value = link()->value();
    const Column *column = link()->columnInfo();
    // Binary fields are decoded from UTF-8; every other kind is read with toString().
    setPlainText(column && column->kind == FieldKind::Blob ? QString::fromUtf8(value.toByteArray()) : value.toString());
    // setPlainText sets the modified flag, so it is cleared here, or the loaded value would count
    // as typed.
    document()->setModified(false);
}

bool DataMemo::commit()
{
    if (!isModified() || !link()->isActive())
        return true;
    const QString text = toPlainText();
    const bool ok = link()->write(text.isEmpty() ? QVariant() : QVariant(text));
    // The field is shown again even when the write is refused, so refused text does not stay on
    // screen.
    refresh();
    return ok;
}

void DataMemo::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Return, Enter and a carriage return count as changes here because in a memo they insert a
    // line break.
    const bool changes = (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\r')))
        || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
    if (event->key() == Qt::Key_Escape && isModified()) {
        refresh();
        event->accept();
        return;
    }
    if (changes && !isReadOnly() && !link()->enterEdit()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DataMemo::insertFromMimeData(const QMimeData *source)
{
    // Context-menu paste and drag-and-drop arrive here rather than through keyPressEvent, so they
    // too must put the dataset into edit first.
    if (!isReadOnly() && link()->enterEdit())
        QPlainTextEdit::insertFromMimeData(source);
}

void DataMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        commit();
}
