/*
 * Drives a dataset's locate from a line edit: each user edit runs search, and on a prefix match
 * the rest of the found value is appended and selected. keyPressEvent sets m_complete around the
 * base handler, because textEdited is emitted from inside it. That way Backspace, Delete and cuts
 * still search, but they do not complete.
 */
#include "framework/dataaware/IncrementalSearch.h"

#include "framework/dataaware/DataSource.h"

#include <QKeyEvent>

IncrementalSearch::IncrementalSearch(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &IncrementalSearch::onTextEdited);
}

IncrementalSearch::IncrementalSearch(DataSource *source, const QString &fieldName, QWidget *parent)
    : IncrementalSearch(parent)
{
    m_source = source;
    m_fieldName = fieldName;
}

QString IncrementalSearch::typedText() const
{
    // A selection that runs to the end of the text is the completion: for "Carla" with "la"
    // selected, the typed text is "Car".
    return hasSelectedText() && selectionEnd() == text().size() ? text().left(selectionStart()) : text();
}

bool IncrementalSearch::search(const QString &text)
{
    if (!m_source || !m_source->isActive() || text.isEmpty())
        return false;
    Dataset *d = m_source->dataset();
    if (!d->locate(m_fieldName, text, LocateOptions { true, !m_containing, m_containing })) {
        Q_EMIT notFound(text);
        return false;
    }
    Q_EMIT found();
    return true;
}

void IncrementalSearch::keyPressEvent(QKeyEvent *event)
{
    m_complete = event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete
        && !event->matches(QKeySequence::Cut) && !event->matches(QKeySequence::DeleteStartOfWord)
        && !event->matches(QKeySequence::DeleteEndOfWord);
    QLineEdit::keyPressEvent(event);
    // Reset after the base handler, so the flag holds only for this one key.
    m_complete = true;
    // Enter belongs to the search (returnPressed): it goes no further up,
    // where a dialog would press its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void IncrementalSearch::onTextEdited(const QString &text)
{
    if (!search(text) || !m_complete || m_containing)
        return;
    const QString value = m_source->dataset()->field(m_fieldName).asString();
    // There is no completion when the found value is no longer than the typed text, as when
    // "Carla" is typed and "Carla" is found.
    if (value.size() <= text.size())
        return;
    // setText does not emit textEdited, so the completion does not start another search.
    setText(text + value.mid(text.size()));
    setSelection(text.size(), int(value.size() - text.size()));
}
