#include "framework/dataaware/DataMemo.h"

#include "framework/dataaware/FieldLink.h"

#include <QKeyEvent>

DataMemo::DataMemo(QWidget *parent) : QPlainTextEdit(parent), m_link(new FieldLink(this))
{
    m_link->setCommitHandler([this] { return commit(); });
    connect(m_link, &FieldLink::refreshNeeded, this, &DataMemo::refresh);
}

DataMemo::DataMemo(DataSource *source, const QString &fieldName, QWidget *parent) : DataMemo(parent)
{
    setFieldName(fieldName);
    setDataSource(source);
}

DataSource *DataMemo::dataSource() const
{
    return m_link->dataSource();
}

void DataMemo::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

QString DataMemo::fieldName() const
{
    return m_link->fieldName();
}

void DataMemo::setFieldName(const QString &name)
{
    m_link->setFieldName(name);
}

bool DataMemo::isModified() const
{
    return document()->isModified();
}

void DataMemo::refresh()
{
    const QVariant value = m_link->value();
    const Column *column = m_link->columnInfo();
    setPlainText(column && column->kind == FieldKind::Blob ? QString::fromUtf8(value.toByteArray()) : value.toString());
    document()->setModified(false);
}

bool DataMemo::commit()
{
    if (!isModified() || !m_link->isActive())
        return true;
    const QString text = toPlainText();
    const bool ok = m_link->write(text.isEmpty() ? QVariant() : QVariant(text));
    refresh();
    return ok;
}

void DataMemo::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool changes = (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\r')))
        || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
    if (event->key() == Qt::Key_Escape && isModified()) {
        refresh();
        event->accept();
        return;
    }
    if (changes && !isReadOnly() && !m_link->enterEdit()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DataMemo::insertFromMimeData(const QMimeData *source)
{
    if (!isReadOnly() && m_link->enterEdit())
        QPlainTextEdit::insertFromMimeData(source);
}

void DataMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        commit();
}
