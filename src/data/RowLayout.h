#pragma once

#include "data/Column.h"

#include <QByteArray>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <string_view>

namespace Firebird {
class IMessageMetadata;
}

// A row of a dataset held in one compact block: a null bitmap, a slot of
// fixed size per column (the value itself, or for text and blobs the end of
// its bytes in the tail), and a tail with the bytes of the variable columns.
// Text is kept as Windows-1252 bytes, one per character.
using RowData = std::unique_ptr<char[]>;

class RowLayout
{
public:
    RowLayout() = default;
    explicit RowLayout(QVector<Column> columns);

    const QVector<Column> &columns() const { return m_columns; }
    int count() const { return int(m_columns.size()); }

    bool isNull(const char *row, int column) const;
    QVariant value(const char *row, int column) const;
    // The raw Windows-1252 bytes of a text or blob value.
    QByteArray bytes(const char *row, int column) const;
    // The same bytes where they are kept, without copying.
    std::string_view view(const char *row, int column) const;

    // Builds a row from values given in column order (a null QVariant is NULL).
    RowData encode(const QVector<QVariant> &values) const;
    QVector<QVariant> decode(const char *row) const;
    // A copy of a row of this layout.
    RowData copy(const char *row) const;

    // Builds rows straight from the fields of fetched messages.
    class Builder;

private:
    friend class Builder;
    struct Slot
    {
        std::uint32_t offset = 0; // of the fixed slot
        int previousVariable = -1; // slot offset of the previous variable column, -1 if none
    };
    static int fixedSize(FieldKind kind);
    static bool isVariable(FieldKind kind);
    std::uint32_t tailEnd(const char *row, int column) const;
    std::uint32_t tailStart(const char *row, int column) const;

    QVector<Column> m_columns;
    QVector<Slot> m_slots;
    std::uint32_t m_nullBytes = 0;
    std::uint32_t m_fixedEnd = 0;
};

// Appends the columns of one row in order, then produces it.
class RowLayout::Builder
{
public:
    explicit Builder(const RowLayout &layout);
    void reset();
    void addNull();
    void addFixed(const void *value); // fixed-size columns, in their stored form
    void addBytes(const char *data, std::size_t size); // text and blobs
    RowData take() const;

private:
    const RowLayout &m_layout;
    QByteArray m_fixed;
    QByteArray m_tail;
    int m_column = 0;
};
