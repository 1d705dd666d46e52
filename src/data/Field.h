#pragma once

#include "data/Column.h"
#include "data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class Dataset;

// A handle on one field of a dataset's current row: typed, null-aware reads
// and writes. Cheap to copy; valid while the dataset keeps its columns.
class Field
{
public:
    Field() = default;
    Field(Dataset *dataset, int index)
        : m_dataset(dataset)
        , m_index(index)
    {
    }

    bool isValid() const { return m_dataset && m_index >= 0; }
    int index() const { return m_index; }
    QString name() const;
    FieldKind kind() const;
    int size() const; // characters, for text

    bool isNull() const { return value().isNull(); }
    QVariant value() const;
    QString asString() const; // empty for NULL; dates dd/mm/yyyy, numbers with ","
    int asInteger() const; // 0 for NULL
    qlonglong asLargeInt() const;
    double asDouble() const; // not for money: see asMoney
    Money asMoney() const; // four decimals; 0 for NULL
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    bool setValue(const QVariant &value) const;
    bool setMoney(Money value) const { return setValue(QVariant::fromValue(value)); }
    bool clear() const { return setValue(QVariant()); }

private:
    Dataset *m_dataset = nullptr;
    int m_index = -1;
};
