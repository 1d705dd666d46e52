#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

class ReportPipeline;

// The rows of a child pipeline by the value of its link field, so that the
// rows of each master row are found without a scan. Without a link field
// every row belongs to every master.
class ReportChildIndex
{
public:
    ReportChildIndex(const ReportPipeline &child, int linkField);
    const std::vector<int> &rows(const QVariant &masterValue) const;

private:
    static QString key(const QVariant &value);
    bool m_linked;
    std::vector<int> m_all;
    QHash<QString, std::vector<int>> m_byKey;
    std::vector<int> m_none;
};
