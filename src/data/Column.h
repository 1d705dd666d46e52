#pragma once

#include <QString>

// How a column's values are held and converted.
enum class FieldKind : quint8 {
    Integer, // 16- and 32-bit integers
    BigInt, // 64-bit integers
    Numeric, // scaled integers (NUMERIC/DECIMAL stored as integers)
    Double, // double precision (money columns of the suite, percentages)
    Date,
    Time,
    Timestamp,
    Text, // CHAR / VARCHAR, Windows-1252
    TextBlob, // BLOB SUB_TYPE TEXT
    Blob, // binary BLOB
};

// A column of a dataset: where it comes from and what it holds.
struct Column
{
    QString name; // alias as the query names it
    QString relation; // table the column comes from (empty for expressions)
    QString origin; // column name in that table
    FieldKind kind = FieldKind::Text;
    int length = 0; // characters, for text columns
    int scale = 0; // decimal digits, for numeric columns
    bool notNull = false; // a table column declared NOT NULL

    bool isText() const { return kind == FieldKind::Text || kind == FieldKind::TextBlob; }
};
