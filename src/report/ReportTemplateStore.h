#pragma once

#include <QString>

class Dataset;
class Report;
struct ReportTemplate;

// Report layouts kept in a table, one row per template name: a dataset with
// a name column and a content column holding the stored text of the layout
// (ReportSerializer) as UTF-8 bytes. The program keeps its layouts this way
// in SIS_RELATORIOS (TX_RELATORIO, TL_RELATORIO).
//   ReportTemplateStore store(tblRelatorios, "TX_RELATORIO", "TL_RELATORIO");
//   store.loadOrCreate(report); // the first use of a name stores the built-in layout
class ReportTemplateStore
{
public:
    ReportTemplateStore(Dataset &dataset, const QString &nameField, const QString &templateField);

    Dataset &dataset() const { return m_dataset; }
    const QString &nameField() const { return m_nameField; }
    const QString &templateField() const { return m_templateField; }

    // Opens the dataset when it is closed and moves to the row of the name
    // (exact match, case included); false when there is none.
    bool locate(const QString &name);
    // The stored text of the current row.
    QString text() const;

    enum class Outcome { Loaded, Created, Failed };
    // Gives the report the layout stored under its template name. The first
    // time a name is used a row is added holding the report's own (built-in)
    // layout. The dataset stays on that row. Failed when the row cannot be
    // written, or when the stored text cannot be read: the report then keeps
    // its own layout and *error tells why (empty for database errors, which
    // the connection reports).
    Outcome loadOrCreate(Report &report, QString *error = nullptr);
    // Writes the layout under the name, adding the row when there is none.
    bool save(const QString &name, const ReportTemplate &layout);

private:
    // Into the current row when found, else into a new one.
    bool write(const QString &name, const QString &text, bool found);

    Dataset &m_dataset;
    QString m_nameField;
    QString m_templateField;
};
