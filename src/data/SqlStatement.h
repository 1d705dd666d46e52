#pragma once

#include "data/Column.h"
#include "data/FirebirdClient.h"
#include "data/RowLayout.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <vector>

// A prepared statement with its input and output messages. Input values are
// converted to the parameters' types; fetched rows go straight into the
// compact row form. Kept in the connection's cache and reused.
class SqlStatement
{
public:
    SqlStatement(Firebird::ThrowStatusWrapper &status, Firebird::IAttachment *attachment,
        Firebird::ITransaction *transaction, const QString &sql, const QStringList &parameterNames);
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    const QStringList &parameterNames() const { return m_parameterNames; }
    const QVector<Column> &columns() const { return m_columns; }
    bool returnsRows() const { return !m_columns.isEmpty(); }

    // Fills the input message (blobs are written in the transaction).
    void bind(
        Firebird::ThrowStatusWrapper &status, Firebird::ITransaction *transaction, const QVector<QVariant> &values);
    Firebird::IResultSet *openCursor(Firebird::ThrowStatusWrapper &status, Firebird::ITransaction *transaction);
    // Runs a statement that returns at most one row (INSERT ... RETURNING,
    // EXECUTE PROCEDURE); the row, if any, is left in the output message.
    void execute(Firebird::ThrowStatusWrapper &status, Firebird::ITransaction *transaction);
    // The rows the last run changed (UPDATE, DELETE, INSERT).
    quint64 affectedRows(Firebird::ThrowStatusWrapper &status);

    // The output message; fetchNext writes into it.
    unsigned char *outputBuffer() { return m_output.data(); }
    // Appends the fetched row to a row builder (blobs are read in the transaction).
    void readRow(
        Firebird::ThrowStatusWrapper &status, Firebird::ITransaction *transaction, RowLayout::Builder &builder);
    QVector<QVariant> readValues(Firebird::ThrowStatusWrapper &status, Firebird::ITransaction *transaction);
    // The engine's plan for the statement (what benchmarks record).
    QString plan(Firebird::ThrowStatusWrapper &status) const;

private:
    struct Slot
    {
        unsigned type;
        int scale;
        unsigned length;
        unsigned offset;
        unsigned nullOffset;
    };
    static Firebird::IMessageMetadata *coerce(
        Firebird::ThrowStatusWrapper &status, Firebird::IMessageMetadata *metadata);
    static std::vector<Slot> slotsOf(Firebird::ThrowStatusWrapper &status, Firebird::IMessageMetadata *metadata);
    void bindValue(Firebird::ThrowStatusWrapper &status, Firebird::ITransaction *transaction, const Slot &slot,
        const QVariant &value);
    QByteArray readBlob(Firebird::ThrowStatusWrapper &status, Firebird::ITransaction *transaction, const ISC_QUAD &id);
    void buildColumns(Firebird::ThrowStatusWrapper &status, Firebird::IMessageMetadata *original);

    Firebird::IAttachment *m_attachment;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_inputMetadata = nullptr;
    Firebird::IMessageMetadata *m_outputMetadata = nullptr;
    std::vector<Slot> m_inputSlots;
    std::vector<Slot> m_outputSlots;
    std::vector<unsigned char> m_input;
    std::vector<unsigned char> m_output;
    QStringList m_parameterNames;
    QVector<Column> m_columns;
};
