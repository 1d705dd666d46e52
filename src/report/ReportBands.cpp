/*
 * Walks a template's bands in printing order and builds its lookups on that walk: finding a band
 * by place, an item by id, the highest id, and giving items unique ids. Every lookup goes through
 * the mutable forEach, and the const overload forwards to it, so both see the same order.
 * assignIds calls lastId first, so the numbers it hands out start above every id already present.
 */
#include "report/ReportBands.h"

#include <QSet>

// The level is 0-based but shown 1-based, so a GroupHeader at level 0 becomes "Cabeçalho do grupo
// 1". Roles without a level ignore n.
QString ReportBandPlace::name() const
{
    const QString n = QString::number(level + 1);
    switch (role) {
    case ReportBandRole::Title:
        return QStringLiteral("Título");
    case ReportBandRole::PageHeader:
        return QStringLiteral("Cabeçalho de página");
    case ReportBandRole::GroupHeader:
        return QStringLiteral("Cabeçalho do grupo ") + n;
    case ReportBandRole::GroupFooter:
        return QStringLiteral("Rodapé do grupo ") + n;
    case ReportBandRole::Detail:
        return QStringLiteral("Detalhe");
    case ReportBandRole::SubDetailHeader:
        return QStringLiteral("Cabeçalho do subdetalhe ") + n;
    case ReportBandRole::SubDetail:
        return QStringLiteral("Subdetalhe ") + n;
    case ReportBandRole::SubDetailFooter:
        return QStringLiteral("Rodapé do subdetalhe ") + n;
    case ReportBandRole::Summary:
        return QStringLiteral("Resumo");
    case ReportBandRole::PageFooter:
        return QStringLiteral("Rodapé de página");
    }
    // Reached only for a role value outside the enum.
    return {};
}

namespace {

void visitOptional(std::optional<ReportBand> &band, ReportBandRole role, int level, const ReportBands::Visitor &visit)
{
    // Absent optional bands are skipped, so the visitor only ever sees bands the template has.
    if (band)
        visit(ReportBandPlace { role, level }, *band);
}

} // namespace

void ReportBands::forEach(ReportTemplate &report, const Visitor &visit)
{
    visitOptional(report.title, ReportBandRole::Title, -1, visit);
    visitOptional(report.pageHeader, ReportBandRole::PageHeader, -1, visit);
    for (size_t i = 0; i < report.groups.size(); ++i)
        visitOptional(report.groups[i].header, ReportBandRole::GroupHeader, int(i), visit);
    visitOptional(report.detail, ReportBandRole::Detail, -1, visit);
    for (size_t i = 0; i < report.subDetails.size(); ++i) {
        ReportSubDetail &sub = report.subDetails[i];
        visitOptional(sub.header, ReportBandRole::SubDetailHeader, int(i), visit);
        // A sub-detail's own detail band is not optional and is always visited.
        visit(ReportBandPlace { ReportBandRole::SubDetail, int(i) }, sub.detail);
        visitOptional(sub.footer, ReportBandRole::SubDetailFooter, int(i), visit);
    }
    // The `i-- > 0` form compares before it decrements, so three groups give 2, 1, 0, and zero
    // groups never enter the loop without unsigned wraparound.
    for (size_t i = report.groups.size(); i-- > 0;)
        visitOptional(report.groups[i].footer, ReportBandRole::GroupFooter, int(i), visit);
    visitOptional(report.summary, ReportBandRole::Summary, -1, visit);
    visitOptional(report.pageFooter, ReportBandRole::PageFooter, -1, visit);
}

void ReportBands::forEach(const ReportTemplate &report, const ConstVisitor &visit)
{
    // The walk never changes the template; one order for both.
    forEach(const_cast<ReportTemplate &>(report),
        [&visit](const ReportBandPlace &place, ReportBand &band) { visit(place, band); });
}

ReportBand *ReportBands::find(ReportTemplate &report, const ReportBandPlace &place)
{
    ReportBand *found = nullptr;
    forEach(report, [&](const ReportBandPlace &p, ReportBand &band) {
        // The walk never stops early; `!found` keeps the first match in printing order.
        if (!found && p == place)
            found = &band;
    });
    return found;
}

ReportItem *ReportBands::findItem(ReportTemplate &report, int id, ReportBandPlace *band)
{
    ReportItem *found = nullptr;
    // Ids of 0 or below mean "not assigned", so they never match.
    if (id <= 0)
        return nullptr;
    forEach(report, [&](const ReportBandPlace &p, ReportBand &b) {
        for (ReportItem &item : b.items) {
            // With duplicate ids, the first item in printing order wins.
            if (!found && item.id == id) {
                found = &item;
                if (band)
                    *band = p;
            }
        }
    });
    return found;
}

int ReportBands::lastId(const ReportTemplate &report)
{
    int last = 0;
    forEach(report, [&last](const ReportBandPlace &, const ReportBand &band) {
        for (const ReportItem &item : band.items)
            last = std::max(last, item.id);
    });
    return last;
}

void ReportBands::assignIds(ReportTemplate &report)
{
    // Starting from the highest id means new numbers never clash with any existing id, even one
    // further along the walk. Example: ids 3, 0, 3 give a lastId of 3; the first 3 stays, the 0
    // becomes 4 and the second 3 becomes 5.
    int next = lastId(report);
    QSet<int> taken;
    forEach(report, [&](const ReportBandPlace &, ReportBand &band) {
        for (ReportItem &item : band.items) {
            // `taken` holds only ids seen earlier in the walk, which is what makes a later
            // duplicate count as the one to renumber.
            if (item.id <= 0 || taken.contains(item.id))
                item.id = ++next;
            taken.insert(item.id);
        }
    });
}
