/*
 * Turns a ReportTemplate into the JSON object that ReportTemplateReader reads back. write emits
 * the format tag, the version and the page, then the bands in printing order. band and item skip
 * values equal to a default-constructed band or item, so a stored layout lists only what differs.
 * Lengths held in tenths of a millimetre are written as millimetres, choices as their names and
 * pictures as Base64 text, which are the forms the reader expects.
 */
#include "report/ReportTemplateWriter.h"

#include "report/ReportItemProperties.h"
#include "report/ReportSerializer.h"

#include <QJsonArray>

namespace {

double mm(int tenths)
{
    // Tenths to millimetres: 125 gives 12.5.
    return tenths / 10.0;
}

template <typename T> void set(QJsonObject &out, const char *key, const T &value, const T &defaultValue)
{
    // A value equal to its default is left out; the reader keeps the default for an absent key, so
    // the round trip holds.
    if (value != defaultValue)
        out.insert(QLatin1String(key), QJsonValue(value));
}

void setLength(QJsonObject &out, const char *key, int tenths, int defaultTenths = 0)
{
    if (tenths != defaultTenths)
        out.insert(QLatin1String(key), mm(tenths));
}

// Indexed by int(page.paper), in the same order as the reader's paper choices.
const char *const Papers[] = { "A4", "Letter", "Custom" };

} // namespace

QJsonObject ReportTemplateWriter::write(const ReportTemplate &report)
{
    QJsonObject out;
    out.insert(QLatin1String("format"), QStringLiteral("relvanta-report"));
    out.insert(QLatin1String("version"), ReportSerializer::Version);
    out.insert(QLatin1String("page"), page(report.page));
    set(out, "pipeline", report.pipeline, QString());
    // Only bands that are present are written; the reader leaves absent ones unset.
    const auto putBand = [&out](const char *key, const std::optional<ReportBand> &b) {
        if (b)
            out.insert(QLatin1String(key), band(*b));
    };
    putBand("title", report.title);
    putBand("pageHeader", report.pageHeader);
    QJsonArray groups;
    for (const ReportGroup &g : report.groups) {
        // The expression is always written, even when it is empty.
        QJsonObject group { { QLatin1String("expression"), g.expression } };
        if (g.header)
            group.insert(QLatin1String("header"), band(*g.header));
        if (g.footer)
            group.insert(QLatin1String("footer"), band(*g.footer));
        groups.append(group);
    }
    // An empty list is left out; the reader treats an absent list as empty.
    if (!groups.isEmpty())
        out.insert(QLatin1String("groups"), groups);
    putBand("detail", report.detail);
    QJsonArray subDetails;
    for (const ReportSubDetail &s : report.subDetails) {
        // The detail band is always written because the reader requires it.
        QJsonObject sub { { QLatin1String("pipeline"), s.pipeline }, { QLatin1String("detail"), band(s.detail) } };
        set(sub, "masterField", s.masterField, QString());
        set(sub, "detailField", s.detailField, QString());
        if (s.header)
            sub.insert(QLatin1String("header"), band(*s.header));
        if (s.footer)
            sub.insert(QLatin1String("footer"), band(*s.footer));
        subDetails.append(sub);
    }
    if (!subDetails.isEmpty())
        out.insert(QLatin1String("subDetails"), subDetails);
    putBand("summary", report.summary);
    putBand("pageFooter", report.pageFooter);
    return out;
}

QJsonObject ReportTemplateWriter::page(const ReportPage &page)
{
    // A default ReportPage supplies the margins to compare against.
    const ReportPage defaults;
    QJsonObject out;
    out.insert(QLatin1String("paper"), QLatin1String(Papers[int(page.paper)]));
    if (page.orientation == ReportPage::Orientation::Landscape)
        out.insert(QLatin1String("orientation"), QStringLiteral("landscape"));
    // Width and height are written only for Custom paper; otherwise the reader keeps its defaults.
    if (page.paper == ReportPage::Paper::Custom) {
        out.insert(QLatin1String("width"), mm(page.customWidth));
        out.insert(QLatin1String("height"), mm(page.customHeight));
    }
    const QJsonArray margins { mm(page.marginLeft), mm(page.marginTop), mm(page.marginRight), mm(page.marginBottom) };
    const QJsonArray defaultMargins { mm(defaults.marginLeft), mm(defaults.marginTop), mm(defaults.marginRight),
        mm(defaults.marginBottom) };
    // The margins are written as all four together, or not at all, whenever any one differs from
    // its default.
    if (margins != defaultMargins)
        out.insert(QLatin1String("margins"), margins);
    return out;
}

QJsonObject ReportTemplateWriter::band(const ReportBand &band)
{
    QJsonObject out;
    // The height is always written. The flags appear only when they are true.
    out.insert(QLatin1String("height"), mm(band.height));
    set(out, "growToFit", band.growToFit, false);
    set(out, "keepTogether", band.keepTogether, false);
    set(out, "startNewPage", band.startNewPage, false);
    set(out, "printWhenEmpty", band.printWhenEmpty, false);
    // The columns object appears only when it differs from the default, and then count is always
    // written inside it.
    if (band.columns != ReportColumns()) {
        QJsonObject columns;
        columns.insert(QLatin1String("count"), band.columns.count);
        setLength(columns, "width", band.columns.width);
        setLength(columns, "gap", band.columns.gap);
        set(columns, "startPosition", band.columns.startPosition, 1);
        out.insert(QLatin1String("columns"), columns);
    }
    QJsonArray items;
    for (const ReportItem &i : band.items)
        items.append(item(i));
    if (!items.isEmpty())
        out.insert(QLatin1String("items"), items);
    return out;
}

QJsonObject ReportTemplateWriter::item(const ReportItem &item)
{
    QJsonObject out;
    out.insert(QLatin1String("type"), ReportItemProperties::kindNames().at(int(item.kind)));
    // Only a positive id is written, matching the reader's range of 1 to 1000000000.
    if (item.id > 0)
        out.insert(QLatin1String("id"), item.id);
    ReportItem defaults;
    // The default item takes the same kind, so each property is compared with the default of an
    // item of that kind.
    defaults.kind = item.kind;
    for (const ReportProperty<ReportItem> &p : ReportItemProperties::of(item.kind)) {
        // A property whose stored test fails for this item is left out entirely.
        if (p.stored && !p.stored(item))
            continue;
        const QVariant value = p.get(item);
        // Properties marked always are written even when they equal the default.
        if (!p.always && value == p.get(defaults))
            continue;
        if (p.group().isEmpty()) {
            out.insert(p.name(), json(p, value));
            continue;
        }
        // The group object is read, extended and stored back. The first property of a group
        // creates the group.
        QJsonObject group = out.value(p.group()).toObject();
        group.insert(p.name(), json(p, value));
        out.insert(p.group(), group);
    }
    return out;
}

QJsonValue ReportTemplateWriter::json(const ReportProperty<ReportItem> &property, const QVariant &value)
{
    using Type = ReportProperty<ReportItem>::Type;
    switch (property.type) {
    case Type::Length:
    case Type::SignedLength:
        return mm(value.toInt());
    case Type::Number:
        return value.toDouble();
    case Type::Integer:
        return value.toInt();
    case Type::Flag:
        return value.toBool();
    case Type::Text:
    case Type::Mask:
        return value.toString();
    case Type::Choice:
        // A choice is stored as an index and written as its name, for example index 1 in a list of
        // three gives the second name.
        return property.choices.at(value.toInt());
    case Type::Picture:
        return QString::fromLatin1(value.toByteArray().toBase64());
    }
    // Any type not listed in the switch gives a null JSON value.
    return {};
}
