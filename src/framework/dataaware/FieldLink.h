#pragma once

#include "data/Dataset.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class DataSource;

// What every bound control holds: the data source and the field it shows.
// It says when the control must show the field again, puts the dataset into
// edit before the control changes it, writes values, and takes part in the
// source's updateRecord through the control's commit handler.
class FieldLink : public QObject
{
    Q_OBJECT
public:
    using CommitHandler = std::function<bool()>;

    explicit FieldLink(QObject *parent = nullptr);
    ~FieldLink() override;

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source);
    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);

    // The source is active and its dataset has the field.
    bool isActive() const;
    Dataset *dataset() const;
    int column() const; // -1 when not active
    const Column *columnInfo() const; // nullptr when not active
    Field field() const;
    QVariant value() const;
    // A column of the query; calculated and lookup fields are shown only.
    bool isWritable() const;
    bool isEditing() const;

    // Before the control changes: true when the dataset is in edit (autoEdit
    // may have put it there).
    bool enterEdit();
    // Sets the field (entering edit first); false when the dataset refused.
    bool write(const QVariant &value);

    // The control's way to write its pending text; returns false (after
    // telling the user) when the text cannot go into the field.
    void setCommitHandler(CommitHandler handler) { m_commit = std::move(handler); }
    bool commit();

Q_SIGNALS:
    // The control shows the field's value again.
    void refreshNeeded();
    // The dataset's state changed (read-only looks may follow).
    void stateChanged();

private:
    friend class DataSource;
    void onFieldChanged(int column);

    DataSource *m_source = nullptr;
    QString m_fieldName;
    CommitHandler m_commit;
};
