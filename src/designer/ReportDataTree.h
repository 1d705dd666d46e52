#pragma once

#include <QTreeWidget>

class Report;

// The data a layout may print, to drag onto the bands: the fields of each
// pipeline of the report, the system values (date, time, page, page count)
// and the totals (counts and sums of the main pipeline's numeric fields).
// Each leaf carries the expression of the text item it becomes.
class ReportDataTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ReportDataTree(QWidget *parent = nullptr);

    void setReport(const Report &report);
    static QString expressionOf(const QTreeWidgetItem *item);
    // The leaf showing that text under that branch; null when none.
    QTreeWidgetItem *find(const QString &branch, const QString &leaf) const;

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;

private:
    QTreeWidgetItem *branch(const QString &text);
    void leaf(QTreeWidgetItem *parent, const QString &text, const QString &expression);
};
