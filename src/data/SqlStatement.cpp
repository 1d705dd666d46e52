/*
 * Wraps a Firebird prepared statement together with its own input and output message buffers. The
 * constructor prepares the Windows-1252 text, builds Column descriptions from the statement's
 * output metadata, replaces both metadata with narrowed copies and records each field's offsets as
 * Slots. bind fills the input buffer from QVariants, openCursor or execute run the statement over
 * those buffers, and readRow turns a fetched output message into a RowLayout row. The switches in
 * bindValue and readRow, the Slots and the buffer sizes all follow the narrowed types, so they
 * must stay in step with coerce.
 */
#include "data/SqlStatement.h"

#include "data/ValueConversion.h"
#include "data/Windows1252.h"

#include <cmath>
#include <cstring>

using namespace Firebird;
using namespace ValueConversion;

namespace {

// Bytes per blob segment, used to chunk writes and as the size of the stack buffer for reads.
constexpr unsigned BlobSegment = 32768;

// Takes a type with its nullable bit cleared; a scaled SHORT, LONG or INT64 is Numeric, a blob of
// subtype 1 is TextBlob, a boolean is Integer, and every unlisted type is Text.
FieldKind kindOf(unsigned type, int scale, int subType)
{
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
        return scale ? FieldKind::Numeric : FieldKind::Integer;
    case SQL_INT64:
        return scale ? FieldKind::Numeric : FieldKind::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldKind::Double;
    case SQL_TYPE_DATE:
        return FieldKind::Date;
    case SQL_TYPE_TIME:
        return FieldKind::Time;
    case SQL_TIMESTAMP:
        return FieldKind::Timestamp;
    case SQL_BLOB:
        return subType == 1 ? FieldKind::TextBlob : FieldKind::Blob;
    case SQL_BOOLEAN:
        return FieldKind::Integer;
    default:
        return FieldKind::Text;
    }
}

} // namespace

SqlStatement::SqlStatement(ThrowStatusWrapper &status, IAttachment *attachment, ITransaction *transaction,
    const QString &sql, const QStringList &parameterNames)
    : m_attachment(attachment)
    , m_parameterNames(parameterNames)
{
    const QByteArray text = Windows1252::encode(sql);
    // A length of 0 makes the engine read the text up to its terminating null, which QByteArray
    // data has; the 1 is the SQL dialect.
    m_statement
        = attachment->prepare(&status, transaction, 0, text.constData(), 1, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *input = m_statement->getInputMetadata(&status);
    // The narrowed copy is kept and the original released; the buffer is sized from the copy so
    // every Slot offset falls inside it.
    m_inputMetadata = coerce(status, input);
    input->release();
    m_inputSlots = slotsOf(status, m_inputMetadata);
    m_input.assign(m_inputMetadata->getMessageLength(&status), 0);

    IMessageMetadata *output = m_statement->getOutputMetadata(&status);
    // Must run before the original output metadata is released on the following lines.
    buildColumns(status, output);
    m_outputMetadata = coerce(status, output);
    output->release();
    m_outputSlots = slotsOf(status, m_outputMetadata);
    m_output.assign(m_outputMetadata->getMessageLength(&status), 0);
}

SqlStatement::~SqlStatement()
{
    if (m_inputMetadata)
        m_inputMetadata->release();
    if (m_outputMetadata)
        m_outputMetadata->release();
    if (m_statement)
        m_statement->release();
}

// Narrows the types the program handles: small integers as 32-bit, floats
// as doubles, fixed-length text as variable-length text.
IMessageMetadata *SqlStatement::coerce(ThrowStatusWrapper &status, IMessageMetadata *metadata)
{
    // The builder starts from the given fields; every type is reset with the nullable bit (+1)
    // set, so every field gets a null indicator, and lengths change only where the size does.
    IMetadataBuilder *builder = metadata->getBuilder(&status);
    const unsigned count = metadata->getCount(&status);
    for (unsigned i = 0; i < count; ++i) {
        // Firebird keeps the nullable flag in the lowest bit of a type; "& ~1u" clears it.
        const unsigned type = metadata->getType(&status, i) & ~1u;
        if (type == SQL_SHORT)
            builder->setType(&status, i, SQL_LONG + 1);
        else if (type == SQL_FLOAT || type == SQL_D_FLOAT)
            builder->setType(&status, i, SQL_DOUBLE + 1);
        else if (type == SQL_TEXT)
            builder->setType(&status, i, SQL_VARYING + 1);
        else if (type == SQL_NULL)
            builder->setType(&status, i, SQL_VARYING + 1);
        else
            builder->setType(&status, i, type + 1);
        // A SMALLINT read as LONG takes 4 bytes, a FLOAT read as DOUBLE 8, and a SQL_NULL field
        // becomes a one-byte VARCHAR.
        if (type == SQL_SHORT)
            builder->setLength(&status, i, sizeof(ISC_LONG));
        if (type == SQL_FLOAT || type == SQL_D_FLOAT)
            builder->setLength(&status, i, sizeof(double));
        if (type == SQL_NULL)
            builder->setLength(&status, i, 1);
    }
    // The caller owns the returned metadata, which the destructor releases.
    IMessageMetadata *result = builder->getMetadata(&status);
    builder->release();
    return result;
}

// Records each field's type without the nullable bit, its scale, its length and its value and null
// offsets, so binding and reading need no metadata calls.
std::vector<SqlStatement::Slot> SqlStatement::slotsOf(ThrowStatusWrapper &status, IMessageMetadata *metadata)
{
    std::vector<Slot> slots;
    const unsigned count = metadata->getCount(&status);
    for (unsigned i = 0; i < count; ++i)
        slots.push_back({ metadata->getType(&status, i) & ~1u, metadata->getScale(&status, i),
            metadata->getLength(&status, i), metadata->getOffset(&status, i), metadata->getNullOffset(&status, i) });
    return slots;
}

void SqlStatement::buildColumns(ThrowStatusWrapper &status, IMessageMetadata *original)
{
    const unsigned count = original->getCount(&status);
    for (unsigned i = 0; i < count; ++i) {
        Column c;
        c.name = Windows1252::decode(original->getAlias(&status, i)).trimmed().toUpper();
        c.origin = Windows1252::decode(original->getField(&status, i)).trimmed().toUpper();
        c.relation = Windows1252::decode(original->getRelation(&status, i)).trimmed().toUpper();
        // Only a column taken from a table (with a relation) can count as NOT NULL; computed
        // columns always count as nullable.
        c.notNull = !c.relation.isEmpty() && !original->isNullable(&status, i);
        const unsigned type = original->getType(&status, i) & ~1u;
        // Firebird scales are negative, e.g. -2 for two decimals, and the column keeps the
        // positive count, 2.
        c.scale = -original->getScale(&status, i);
        c.kind = kindOf(type, c.scale, original->getSubType(&status, i));
        if (c.kind == FieldKind::Text)
            c.length = int(original->getLength(&status, i));
        if (c.name.isEmpty())
            c.name = c.origin;
        m_columns.append(c);
    }
}

// Filled by position; QVector::value gives a null QVariant past the end, so missing values bind as
// NULL.
void SqlStatement::bind(ThrowStatusWrapper &status, ITransaction *transaction, const QVector<QVariant> &values)
{
    for (std::size_t i = 0; i < m_inputSlots.size(); ++i)
        bindValue(status, transaction, m_inputSlots[i], values.value(qsizetype(i)));
}

void SqlStatement::bindValue(
    ThrowStatusWrapper &status, ITransaction *transaction, const Slot &slot, const QVariant &value)
{
    unsigned char *p = m_input.data() + slot.offset;
    // The indicator is written on every bind because the buffer is reused, which keeps an earlier
    // value's flag from surviving.
    store<short>(m_input.data() + slot.nullOffset, value.isNull() ? -1 : 0);
    if (value.isNull())
        return;
    switch (slot.type) {
    case SQL_LONG:
        // -slot.scale is the number of decimals handed to scaled, e.g. 2 for a scale of -2.
        store<ISC_LONG>(p, ISC_LONG(scaled(value, -slot.scale)));
        break;
    case SQL_INT64:
        store<ISC_INT64>(p, scaled(value, -slot.scale));
        break;
    case SQL_DOUBLE:
        store<double>(p, ValueConversion::toDouble(value));
        break;
    case SQL_BOOLEAN:
        store<unsigned char>(p, value.toBool() ? 1 : 0);
        break;
    case SQL_TYPE_DATE:
        store<ISC_DATE>(p, FirebirdClient::fromDate(value.toDate()));
        break;
    case SQL_TYPE_TIME:
        store<ISC_TIME>(p, FirebirdClient::fromTime(value.toTime()));
        break;
    case SQL_TIMESTAMP:
        // A day is its midnight, without a local QDateTime's time-zone work.
        store<ISC_TIMESTAMP>(p,
            value.typeId() == QMetaType::QDate ? ISC_TIMESTAMP { FirebirdClient::fromDate(value.toDate()), 0 }
                                               : FirebirdClient::fromDateTime(toDateTime(value)));
        break;
    case SQL_BLOB: {
        // A byte array is stored as it is, and any other value as its text encoded in
        // Windows-1252.
        const QByteArray bytes
            = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : Windows1252::encode(value.toString());
        ISC_QUAD id;
        // The blob is written in the given transaction in pieces of at most BlobSegment bytes, and
        // only its id goes into the message; 70000 bytes go as 32768, 32768 and 4464.
        IBlob *blob = m_attachment->createBlob(&status, transaction, &id, 0, nullptr);
        for (qsizetype at = 0; at < bytes.size(); at += BlobSegment) {
            const unsigned size = unsigned(std::min<qsizetype>(BlobSegment, bytes.size() - at));
            blob->putSegment(&status, size, bytes.constData() + at);
        }
        blob->close(&status);
        store<ISC_QUAD>(p, id);
        break;
    }
    default: {
        // Text is cut to the field's byte length and stored as a two-byte count followed by the
        // bytes, so "abc" in a two-byte field stores 2 and "ab".
        const QByteArray bytes = Windows1252::encode(value.toString()).left(qsizetype(slot.length));
        store<unsigned short>(p, static_cast<unsigned short>(bytes.size()));
        std::memcpy(p + sizeof(unsigned short), bytes.constData(), std::size_t(bytes.size()));
        break;
    }
    }
}

IResultSet *SqlStatement::openCursor(ThrowStatusWrapper &status, ITransaction *transaction)
{
    // Rows fetched from the cursor land in m_output in the layout the output Slots describe.
    return m_statement->openCursor(&status, transaction, m_inputMetadata, m_input.data(), m_outputMetadata, 0);
}

void SqlStatement::execute(ThrowStatusWrapper &status, ITransaction *transaction)
{
    // A statement without columns gets no output message at all.
    m_statement->execute(&status, transaction, m_inputMetadata, m_input.data(),
        returnsRows() ? m_outputMetadata : nullptr, returnsRows() ? m_output.data() : nullptr);
}

quint64 SqlStatement::affectedRows(ThrowStatusWrapper &status)
{
    return m_statement->getAffectedRecords(&status);
}

QByteArray SqlStatement::readBlob(ThrowStatusWrapper &status, ITransaction *transaction, const ISC_QUAD &id)
{
    ISC_QUAD blobId = id;
    IBlob *blob = m_attachment->openBlob(&status, transaction, &blobId, 0, nullptr);
    QByteArray bytes;
    char buffer[BlobSegment];
    for (;;) {
        unsigned read = 0;
        // RESULT_SEGMENT means the segment was longer than the buffer and the rest comes on the
        // next call; any other result, such as no more data, ends the loop.
        const int result = blob->getSegment(&status, sizeof buffer, buffer, &read);
        if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
            break;
        bytes.append(buffer, read);
    }
    blob->close(&status);
    return bytes;
}

void SqlStatement::readRow(ThrowStatusWrapper &status, ITransaction *transaction, RowLayout::Builder &builder)
{
    // Columns are appended from the first, in output field order, which is the order of m_columns.
    builder.reset();
    const unsigned char *message = m_output.data();
    for (const Slot &slot : m_outputSlots) {
        // A nonzero indicator means NULL, and the column gets no value bytes.
        if (load<short>(message + slot.nullOffset)) {
            builder.addNull();
            continue;
        }
        const unsigned char *p = message + slot.offset;
        switch (slot.type) {
        case SQL_LONG:
            // A scaled LONG is widened to 64 bits like a scaled INT64, and an unscaled one is
            // copied as stored.
            if (slot.scale) {
                const std::int64_t v = load<ISC_LONG>(p);
                builder.addFixed(&v);
            } else {
                builder.addFixed(p);
            }
            break;
        case SQL_BOOLEAN: {
            // A boolean is one byte in the message and is stored as a 32-bit 0 or 1, matching its
            // Integer kind.
            const std::int32_t v = *p ? 1 : 0;
            builder.addFixed(&v);
            break;
        }
        case SQL_INT64:
        case SQL_DOUBLE:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP:
            builder.addFixed(p);
            break;
        case SQL_BLOB: {
            // Blob ids are resolved here by reading the whole blob in the given transaction into
            // the row's tail.
            const QByteArray bytes = readBlob(status, transaction, load<ISC_QUAD>(p));
            builder.addBytes(bytes.constData(), std::size_t(bytes.size()));
            break;
        }
        default: {
            // Text arrives as VARYING, a two-byte length followed by that many bytes.
            const unsigned short size = load<unsigned short>(p);
            const char *text = reinterpret_cast<const char *>(p + sizeof(unsigned short));
            builder.addBytes(text, size);
            break;
        }
        }
    }
}

QVector<QVariant> SqlStatement::readValues(ThrowStatusWrapper &status, ITransaction *transaction)
{
    // Builds a one-off layout to decode the current output message into QVariants, one row per
    // call.
    const RowLayout layout(m_columns);
    RowLayout::Builder builder(layout);
    readRow(status, transaction, builder);
    const RowData row = builder.take();
    return layout.decode(row.get());
}

QString SqlStatement::plan(ThrowStatusWrapper &status) const
{
    // false asks for the plain plan rather than the detailed one.
    return QString::fromUtf8(m_statement->getPlan(&status, false)).trimmed();
}
