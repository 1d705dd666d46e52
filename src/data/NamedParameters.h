#pragma once

#include <QString>
#include <QStringList>

// SQL text with named parameters (":ID_GRUPO") turned into the positional
// form the database takes ("?"), with the names in order of appearance.
// Text inside quotes and comments is left alone; "::" is not a parameter.
struct NamedParameters
{
    QString sql;
    QStringList names;

    static NamedParameters parse(const QString &text);
};
