#pragma once

#include "report/ReportTemplate.h"

#include <QString>
#include <functional>

enum class ReportBandRole {
    Title,
    PageHeader,
    GroupHeader,
    GroupFooter,
    Detail,
    SubDetailHeader,
    SubDetail,
    SubDetailFooter,
    Summary,
    PageFooter
};

// Where a band sits in a template: its role and, for groups and
// sub-details, their position (0-based; -1 for the others).
struct ReportBandPlace
{
    ReportBandRole role = ReportBandRole::Detail;
    int level = -1;

    // "Detalhe", "Cabeçalho do grupo 1", ...
    QString name() const;
    bool operator==(const ReportBandPlace &) const = default;
};

// The one walk over the bands of a template, in printing order: title, page
// header, group headers (outermost first), detail, each sub-detail with its
// header and footer, group footers (innermost first), summary, page footer.
// Only the bands the template has are visited.
namespace ReportBands {
using Visitor = std::function<void(const ReportBandPlace &, ReportBand &)>;
using ConstVisitor = std::function<void(const ReportBandPlace &, const ReportBand &)>;

void forEach(ReportTemplate &report, const Visitor &visit);
void forEach(const ReportTemplate &report, const ConstVisitor &visit);
// The band at that place; null when the template has none there.
ReportBand *find(ReportTemplate &report, const ReportBandPlace &place);

// The item with that id and the band holding it; null when there is none.
ReportItem *findItem(ReportTemplate &report, int id, ReportBandPlace *band = nullptr);
// Gives every item without an id, or with an id an earlier item already
// has, the next free number. Ids stay with their items while the template
// is edited and are written in the stored text.
void assignIds(ReportTemplate &report);
// The highest id in use; 0 when none.
int lastId(const ReportTemplate &report);
} // namespace ReportBands
