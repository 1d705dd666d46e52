/*
 * Binds an editable combo to one field through its link. The link's refresh request shows the
 * field's value, and the link's commit handler is commit, so the data source's updateRecord also
 * writes what was typed. m_typed records input since the field was last shown, and commit writes
 * only then. The list comes either from a dataset column, read again on that dataset's reset, or
 * from fixed names.
 */
#include "framework/dataaware/DataTextComboBox.h"

#include "data/Dataset.h"
#include "framework/dataaware/FieldLink.h"

#include <QKeyEvent>
#include <QLineEdit>

DataTextComboBox::DataTextComboBox(QWidget *parent)
    : QComboBox(parent)
    , DataAwareControl(this)
{
    setEditable(true);
    // With NoInsert, Enter adds no item; the list changes only through reload, addName and
    // setNames.
    setInsertPolicy(QComboBox::NoInsert);
    connect(link(), &FieldLink::refreshNeeded, this, &DataTextComboBox::refresh);
    link()->setCommitHandler([this] { return commit(); });
    connect(this, &QComboBox::activated, this, [this] {
        m_typed = true;
        commit();
    });
    // textEdited comes from typing only, so the upper-casing setText below starts no loop. When
    // the field cannot be put into edit, refresh undoes the typing.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!link()->isActive())
            return;
        if (!link()->enterEdit()) {
            refresh();
            return;
        }
        m_typed = true;
        if (m_upper && text != text.toUpper()) {
            const int cursor = lineEdit()->cursorPosition();
            lineEdit()->setText(text.toUpper());
            lineEdit()->setCursorPosition(cursor);
        }
    });
}

DataTextComboBox::DataTextComboBox(DataSource *source, const QString &fieldName, QWidget *parent)
    : DataTextComboBox(parent)
{
    setFieldName(fieldName);
    setDataSource(source);
}

void DataTextComboBox::setList(Dataset *list, const QString &field)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_listField = field;
    if (list) {
        connect(list, &Dataset::dataReset, this, &DataTextComboBox::reload);
        // Only a change of the whole row (-1) reloads the list; a change to a single field does
        // not.
        connect(list, &Dataset::dataChanged, this, [this](int column) {
            if (column < 0)
                reload();
        });
    }
    reload();
}

void DataTextComboBox::setListOnDemand(Dataset *list, const QString &field)
{
    setList(list, field);
    // The flag is set after setList, whose reload leaves the combo empty while the list is still
    // closed.
    m_onDemand = true;
}

void DataTextComboBox::openOnDemand()
{
    if (m_onDemand && m_list && !m_list->isActive())
        m_list->open(); // its reset fills the combo
}

void DataTextComboBox::addName(const QString &name)
{
    const QString nome = name.trimmed();
    // Duplicates match case-insensitively. Example: with items Ana and Carlos, addName("bruno")
    // stops at position 1, before Carlos.
    if (nome.isEmpty() || holds(nome) || (m_list && !m_list->isActive()))
        return;
    int posicao = 0;
    while (posicao < count() && itemText(posicao).compare(nome, Qt::CaseInsensitive) < 0)
        ++posicao;
    // The edit text is saved around the insertion, since changing the items can replace it.
    const QString text = currentText();
    insertItem(posicao, nome);
    setEditText(text);
}

void DataTextComboBox::setNames(const QStringList &names)
{
    setList(nullptr, {});
    const QString text = currentText();
    clear();
    addItems(names);
    setEditText(text);
}

void DataTextComboBox::reload()
{
    if (!m_list)
        return;
    // The typed text is kept across the clear. Empty names are skipped, and with the list closed
    // or the field missing the combo stays empty.
    const QString text = currentText();
    clear();
    const int column = m_list->fieldIndex(m_listField);
    if (m_list->isActive() && column >= 0) {
        for (int row = 0; row < m_list->recordCount(); ++row) {
            const QString name = m_list->valueAt(row, column).toString();
            if (!name.isEmpty())
                addItem(name);
        }
    }
    setEditText(text);
}

void DataTextComboBox::refresh()
{
    // Ignored while commit writes, so a refresh requested during the write neither replaces the
    // text nor resets m_typed.
    if (m_committing)
        return;
    m_typed = false;
    setEditText(link()->isActive() ? link()->value().toString() : QString());
}

bool DataTextComboBox::holds(const QString &name) const
{
    return findText(name, Qt::MatchFixedString) >= 0;
}

bool DataTextComboBox::commit()
{
    const QString text = currentText().trimmed();
    // An unbound combo still catalogues and accepts the text, returning true. Example of the guard
    // below: field "ANA" and typed " ANA " are equal once trimmed, so nothing is written.
    const bool bound = link()->isActive();
    // Nothing typed since the row was shown, or the field holds it already.
    if (bound && (!m_typed || !link()->isEditing() || link()->value().toString() == text))
        return true;
    m_committing = true;
    if (!text.isEmpty() && !holds(text) && m_catalogue)
        m_catalogue(text);
    // Empty text is stored as null; a refusal restores the field's value through refresh.
    const bool ok = !bound || link()->write(text.isEmpty() ? QVariant() : QVariant(text));
    m_committing = false;
    if (ok) {
        m_typed = false;
        Q_EMIT accepted(text);
    } else
        refresh();
    return ok;
}

void DataTextComboBox::focusInEvent(QFocusEvent *event)
{
    openOnDemand();
    QComboBox::focusInEvent(event);
}

void DataTextComboBox::showPopup()
{
    openOnDemand();
    QComboBox::showPopup();
}

void DataTextComboBox::focusOutEvent(QFocusEvent *event)
{
    // The result is dropped, because a refusal has already restored the field's text.
    commit();
    QComboBox::focusOutEvent(event);
}

void DataTextComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        commit();
        event->ignore(); // the window may move on to the next control
        return;
    }
    // Escape restores the field's text only when bound; otherwise the base combo handles the key.
    if (event->key() == Qt::Key_Escape && link()->isActive()) {
        refresh();
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}
