/*
 * Ties a QLineEdit to one field through the link it inherits from DataAwareControl. refresh()
 * shows the field's value through textFor and clears both pending markers; commit() reads
 * enteredText(), turns it into a value through valueFor and writes it. The link is handed commit()
 * as its commit handler and calls refresh() when the field must be shown again. A key that would
 * change the text first asks the link to enter edit and is swallowed when that fails. Leaving the
 * edit commits, except when the window is deactivated or a popup takes the focus.
 */
#include "framework/dataaware/DataLineEdit.h"

#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/EditMask.h"
#include "framework/dataaware/FieldLink.h"
#include "framework/services/Services.h"

#include <QKeyEvent>

namespace {

// Tells keyPressEvent whether a key would alter the text, so edit can be asked for before
// QLineEdit applies the key. Printable text, Backspace, Delete and the listed editing shortcuts
// count; arrows, Home and selection keys do not.
bool changesText(QKeyEvent *event)
{
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    for (QKeySequence::StandardKey key :
        { QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::DeleteEndOfWord,
            QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine }) {
        if (event->matches(key))
            return true;
    }
    return false;
}

} // namespace

DataLineEdit::DataLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , DataAwareControl(this)
{
    // The handler's bool tells the link whether the pending text was accepted.
    link()->setCommitHandler([this] { return commit(); });
    connect(link(), &FieldLink::refreshNeeded, this, &DataLineEdit::refresh);
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Text that came without a key (context menu, input method).
        if (!link()->isEditing() && !link()->enterEdit()) {
            // Edit was refused, so the field's value is shown again over the text that got in.
            refresh();
            return;
        }
        // A validator that converts the text (lower case) clears the line
        // edit's own modified state: what was typed is kept pending here.
        m_edited = true;
    });
}

DataLineEdit::DataLineEdit(DataSource *source, const QString &fieldName, QWidget *parent)
    : DataLineEdit(parent)
{
    setFieldName(fieldName);
    setDataSource(source);
}

void DataLineEdit::setEditMask(const QString &editMask)
{
    m_editMask = editMask;
    const QString inputMask = EditMask::toInputMask(editMask);
    setInputMask(inputMask);
    // The input mask's last character is kept as the blank character, which enteredText turns into
    // spaces.
    m_blank = inputMask.isEmpty() ? QChar() : inputMask.back();
    // Clearing the text and reading text() back records what the edit returns with nothing typed
    // (literals only), so enteredText can map that text to empty and the field to NULL; refresh()
    // then puts the field's value back.
    QLineEdit::setText(QString());
    m_emptyMaskText = text();
    refresh();
}

QString DataLineEdit::enteredText() const
{
    if (inputMask().isEmpty())
        return text();
    if (text() == m_emptyMaskText)
        return {};
    // The displayed text keeps the literals and shows the blank character where nothing was typed;
    // those blanks become spaces.
    QString shown = displayText();
    shown.replace(m_blank, QLatin1Char(' '));
    return shown;
}

QString DataLineEdit::textFor(const QVariant &value) const
{
    const Column *column = link()->columnInfo();
    return column ? FieldFormat::display(*column, value) : QString();
}

FieldFormat::Parsed DataLineEdit::valueFor(const QString &text) const
{
    const Column *column = link()->columnInfo();
    if (!column)
        return {};
    // Text fields are not parsed: empty text is NULL, and any other text is stored as it is,
    // always accepted.
    if (column->isText())
        return { true, text.isEmpty() ? QVariant() : QVariant(text), {} };
    return FieldFormat::parse(*column, text);
}

void DataLineEdit::refresh()
{
    const Column *column = link()->columnInfo();
    // With a mask the mask fixes the length. Otherwise a text field with a positive length is
    // limited to it, and any other field gets 32767, Qt's default.
    if (inputMask().isEmpty())
        setMaxLength(column && column->kind == FieldKind::Text && column->length > 0 ? column->length : 32767);
    if (column && FieldFormat::isNumeric(*column))
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(column ? textFor(link()->value()) : QString());
    // Both markers are cleared so that the text just shown is not taken for typed text.
    setModified(false);
    m_edited = false;
}

bool DataLineEdit::hasPendingText() const
{
    return isModified() || m_edited;
}

bool DataLineEdit::commit()
{
    // Nothing typed, or the link is not active: there is nothing to write, and that counts as
    // success.
    if (!hasPendingText() || !link()->isActive())
        return true;
    const FieldFormat::Parsed parsed = valueFor(enteredText());
    if (!parsed.ok) {
        Services::prompter().message(MessageType::Error, parsed.error);
        // The focus is set back through the event queue because commit() can run inside
        // focusOutEvent, while the focus is still moving away.
        takeFocusBack();
        return false;
    }
    // When the write is refused, the field's value is shown again and no message is given here.
    if (!link()->write(parsed.value)) {
        refresh();
        return false;
    }
    // Showing the field again gives the written value its display format.
    refresh();
    return true;
}

void DataLineEdit::takeFocusBack()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        },
        Qt::QueuedConnection);
}

void DataLineEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape is only taken when there is pending text; otherwise it goes on to QLineEdit and the
    // widgets above it.
    if (event->key() == Qt::Key_Escape && hasPendingText()) {
        refresh();
        selectAll();
        event->accept();
        return;
    }
    if (!isReadOnly() && changesText(event) && !link()->enterEdit()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DataLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Switching to another window or opening a popup, such as the context menu, does not commit,
    // so no refusal message pops up then.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        commit();
}
