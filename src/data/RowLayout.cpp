/*
 * Packs a row of typed column values into one flat byte buffer and reads them back. The buffer
 * opens with one null bit per column, then a fixed slot for each column, then a tail with the
 * bytes of the text and blob columns. A variable column's slot holds the end offset of its bytes
 * in the tail, and its start is the end stored by the previous variable column. The constructor
 * computes the slot offsets once; Builder fills a row column by column in order; value, bytes,
 * view, decode and copy read rows back; and encode builds a row from QVariants.
 */
#include "data/RowLayout.h"

#include "data/FirebirdClient.h"
#include "data/Money.h"
#include "data/ValueConversion.h"
#include "data/Windows1252.h"

#include <cmath>
#include <cstring>

using namespace ValueConversion;

RowLayout::RowLayout(QVector<Column> columns)
    : m_columns(std::move(columns))
{
    // One null bit per column, rounded up to whole bytes: 10 columns take (10 + 7) / 8 = 2 bytes.
    m_nullBytes = std::uint32_t((m_columns.size() + 7) / 8);
    std::uint32_t offset = m_nullBytes;
    // Example for Integer, Text, Date, Text after 1 null byte: the slots sit at offsets 1, 5, 9
    // and 13, with previous variables -1, -1, 5 and 5, and m_fixedEnd is 17.
    int previous = -1;
    m_slots.reserve(m_columns.size());
    for (const Column &c : m_columns) {
        m_slots.append({ offset, previous });
        if (isVariable(c.kind))
            previous = int(offset);
        offset += std::uint32_t(fixedSize(c.kind));
    }
    m_fixedEnd = offset;
}

// Text and blob columns keep only their 4-byte tail end in the fixed part; a kind outside the
// switch is given 8 bytes.
int RowLayout::fixedSize(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::Date:
    case FieldKind::Time:
        return 4;
    case FieldKind::BigInt:
    case FieldKind::Numeric:
    case FieldKind::Double:
    case FieldKind::Timestamp:
        return 8;
    case FieldKind::Text:
    case FieldKind::TextBlob:
    case FieldKind::Blob:
        return 4;
    }
    return 8;
}

bool RowLayout::isVariable(FieldKind kind)
{
    return kind == FieldKind::Text || kind == FieldKind::TextBlob || kind == FieldKind::Blob;
}

bool RowLayout::isNull(const char *row, int column) const
{
    // Column c's bit is bit c % 8 of byte c / 8: column 10 is bit 2 of byte 1.
    return (static_cast<unsigned char>(row[column / 8]) >> (column % 8)) & 1;
}

std::uint32_t RowLayout::tailEnd(const char *row, int column) const
{
    return load<std::uint32_t>(row + m_slots[column].offset);
}

std::uint32_t RowLayout::tailStart(const char *row, int column) const
{
    const int previous = m_slots[column].previousVariable;
    // The first variable column's bytes start at offset 0 of the tail.
    return previous < 0 ? 0 : load<std::uint32_t>(row + previous);
}

RowData RowLayout::copy(const char *row) const
{
    // The tail ends where the last variable column's bytes end.
    std::uint32_t size = m_fixedEnd;
    // Null variable columns still store an end, so the last one's end is the size of the tail;
    // with no variable column the copy is the fixed part alone.
    for (int c = count() - 1; c >= 0; --c) {
        if (isVariable(m_columns[c].kind)) {
            size += tailEnd(row, c);
            break;
        }
    }
    RowData copied(new char[size]);
    std::memcpy(copied.get(), row, size);
    return copied;
}

QByteArray RowLayout::bytes(const char *row, int column) const
{
    // Null and fixed-size columns give an empty result.
    if (isNull(row, column) || !isVariable(m_columns[column].kind))
        return {};
    const std::uint32_t start = tailStart(row, column);
    return QByteArray(row + m_fixedEnd + start, qsizetype(tailEnd(row, column) - start));
}

std::string_view RowLayout::view(const char *row, int column) const
{
    if (isNull(row, column) || !isVariable(m_columns[column].kind))
        return {};
    const std::uint32_t start = tailStart(row, column);
    return std::string_view(row + m_fixedEnd + start, tailEnd(row, column) - start);
}

QVariant RowLayout::value(const char *row, int column) const
{
    if (isNull(row, column))
        return {};
    const char *p = row + m_slots[column].offset;
    const Column &c = m_columns[column];
    switch (c.kind) {
    case FieldKind::Integer:
        return load<std::int32_t>(p);
    case FieldKind::BigInt:
        return qlonglong(load<std::int64_t>(p));
    case FieldKind::Numeric:
        // NUMERIC is held as a scaled integer: 12345 with scale 2 reads as 123.45.
        return double(load<std::int64_t>(p)) / double(powerOfTen(c.scale));
    case FieldKind::Double:
        return load<double>(p);
    case FieldKind::Date:
        return FirebirdClient::toDate(load<ISC_DATE>(p));
    case FieldKind::Time:
        return FirebirdClient::toTime(load<ISC_TIME>(p));
    case FieldKind::Timestamp:
        return FirebirdClient::toDateTime(load<ISC_TIMESTAMP>(p));
    case FieldKind::Text:
    case FieldKind::TextBlob:
        // Text bytes are held in Windows-1252 and decoded here to a QString.
        return Windows1252::decode(bytes(row, column));
    case FieldKind::Blob:
        return bytes(row, column);
    }
    return {};
}

QVector<QVariant> RowLayout::decode(const char *row) const
{
    QVector<QVariant> values;
    values.reserve(count());
    for (int i = 0; i < count(); ++i)
        values.append(value(row, i));
    return values;
}

RowData RowLayout::encode(const QVector<QVariant> &values) const
{
    Builder b(*this);
    for (int i = 0; i < count(); ++i) {
        // value(i) gives a null QVariant past the end of values, so a short vector fills the
        // remaining columns with nulls.
        const QVariant &v = values.value(i);
        if (v.isNull()) {
            b.addNull();
            continue;
        }
        const Column &c = m_columns[i];
        switch (c.kind) {
        case FieldKind::Integer: {
            const std::int32_t x = v.toInt();
            b.addFixed(&x);
            break;
        }
        case FieldKind::BigInt: {
            const std::int64_t x = v.toLongLong();
            b.addFixed(&x);
            break;
        }
        case FieldKind::Numeric: {
            const std::int64_t x = scaled(v, c.scale);
            b.addFixed(&x);
            break;
        }
        case FieldKind::Double: {
            const double x = toDouble(v);
            b.addFixed(&x);
            break;
        }
        case FieldKind::Date: {
            const ISC_DATE x = FirebirdClient::fromDate(v.toDate());
            b.addFixed(&x);
            break;
        }
        case FieldKind::Time: {
            const ISC_TIME x = FirebirdClient::fromTime(v.toTime());
            b.addFixed(&x);
            break;
        }
        case FieldKind::Timestamp: {
            const ISC_TIMESTAMP x = FirebirdClient::fromDateTime(toDateTime(v));
            b.addFixed(&x);
            break;
        }
        case FieldKind::Text:
        case FieldKind::TextBlob: {
            const QByteArray t = Windows1252::encode(v.toString());
            b.addBytes(t.constData(), std::size_t(t.size()));
            break;
        }
        case FieldKind::Blob: {
            const QByteArray t = v.toByteArray();
            b.addBytes(t.constData(), std::size_t(t.size()));
            break;
        }
        }
    }
    return b.take();
}

RowLayout::Builder::Builder(const RowLayout &layout)
    : m_layout(layout)
{
    reset();
}

void RowLayout::Builder::reset()
{
    // Zeroing the fixed part clears every null bit and slot before a row is built; the tail is
    // emptied.
    m_fixed.fill('\0', m_layout.m_fixedEnd);
    m_tail.resize(0);
    m_column = 0;
}

void RowLayout::Builder::addNull()
{
    // A null variable column still records an end equal to the current tail size, a zero length,
    // so the next variable column's start stays right.
    m_fixed[m_column / 8] = char(m_fixed[m_column / 8] | char(1 << (m_column % 8)));
    if (isVariable(m_layout.m_columns[m_column].kind))
        addBytes(nullptr, 0);
    else
        ++m_column;
}

void RowLayout::Builder::addFixed(const void *value)
{
    const Slot &s = m_layout.m_slots[m_column];
    // value must point to exactly as many bytes as the column kind's fixed size.
    std::memcpy(m_fixed.data() + s.offset, value, std::size_t(fixedSize(m_layout.m_columns[m_column].kind)));
    ++m_column;
}

void RowLayout::Builder::addBytes(const char *data, std::size_t size)
{
    if (size)
        m_tail.append(data, qsizetype(size));
    // The end stored is the tail's size after the append, which is where the next variable
    // column's bytes begin.
    const std::uint32_t end = std::uint32_t(m_tail.size());
    std::memcpy(m_fixed.data() + m_layout.m_slots[m_column].offset, &end, sizeof end);
    ++m_column;
}

RowData RowLayout::Builder::take() const
{
    // Copies the fixed part followed by the tail into a new buffer; the builder keeps its contents
    // until reset.
    RowData row(new char[std::size_t(m_fixed.size() + m_tail.size())]);
    std::memcpy(row.get(), m_fixed.constData(), std::size_t(m_fixed.size()));
    if (!m_tail.isEmpty())
        std::memcpy(row.get() + m_fixed.size(), m_tail.constData(), std::size_t(m_tail.size()));
    return row;
}
