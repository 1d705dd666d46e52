#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Rows a report reads, under the name its expressions use ("Clientes",
// "Empresa"). Rows are read by position; a pipeline is never moved by the
// report.
class ReportPipeline
{
public:
    explicit ReportPipeline(const QString &name)
        : m_name(name)
    {
    }
    virtual ~ReportPipeline() = default;

    const QString &name() const { return m_name; }
    virtual QStringList fields() const = 0;
    virtual int rowCount() const = 0;
    // Field position ignoring case; -1 when there is no such field.
    int fieldIndex(const QString &field) const;
    // The value as the engine handles it (ReportValue): double precision
    // numbers become Money, integers qint64.
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }

protected:
    virtual QVariant rawValue(int row, int field) const = 0;

private:
    QString m_name;
};
