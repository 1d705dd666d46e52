/*
 * Turns a parsed JSON report layout into a ReportTemplate, walking it from the top down. read
 * checks the root keys, then the page, the pipeline and the bands in printing order. groups and
 * subDetails read their lists entry by entry, and band reads a band's flags, columns and items.
 * item and itemProperties then read each item through the property table of its kind. Every step
 * returns false at the first bad value and leaves the message in the reader's error; the && chains
 * stop there, so later parts stay unread.
 */
#include "report/ReportTemplateReader.h"

#include "report/ReportItemProperties.h"

#include <QJsonArray>
#include <QMap>
#include <cmath>

namespace {

// Adds a list position to a place for error messages: "groups" and 2 give "groups[2]".
QString indexed(const QString &path, qsizetype i)
{
    return path + QStringLiteral("[%1]").arg(i);
}

} // namespace

bool ReportTemplateReader::read(const QJsonObject &root, ReportTemplate &out)
{
    // Resetting first means any field missing from the JSON keeps its ReportTemplate default, and
    // nothing from an earlier read survives.
    out = ReportTemplate();
    // "format" and "version" are accepted as keys, but read does not examine their values. The
    // order of this chain decides which problem is reported when there are several.
    return keys(root, {},
               { "format", "version", "page", "pipeline", "title", "pageHeader", "groups", "detail", "subDetails",
                   "summary", "pageFooter" })
        && page(root, out.page) && text(root, "pipeline", {}, out.pipeline) && bands(root, out);
}

bool ReportTemplateReader::page(const QJsonObject &parent, ReportPage &out)
{
    QJsonObject o;
    // Without a "page" key the page keeps every ReportPage default.
    if (!parent.contains(QLatin1String("page")))
        return true;
    if (!object(parent.value(QLatin1String("page")), QStringLiteral("page"), o)
        || !keys(o, QStringLiteral("page"), { "paper", "orientation", "width", "height", "margins" }))
        return false;
    const QString path = QStringLiteral("page");
    int paper = 0;
    int orientation = 0;
    // The position of the name in each list becomes the Paper or Orientation value cast below, so
    // these lists must follow the enums' order; the writer's Papers list uses the same order.
    if (!choice(o, "paper", path, { "A4", "Letter", "Custom" }, paper)
        || !choice(o, "orientation", path, { "portrait", "landscape" }, orientation)
        || !length(o, "width", path, out.customWidth) || !length(o, "height", path, out.customHeight))
        return false;
    out.paper = ReportPage::Paper(paper);
    out.orientation = ReportPage::Orientation(orientation);
    // This checks whatever customWidth and customHeight hold, whether read or default, even when
    // the paper is not Custom.
    if (out.customWidth <= 0 || out.customHeight <= 0)
        return fail(path, QStringLiteral("largura e altura do papel devem ser maiores que zero"));
    if (!o.contains(QLatin1String("margins")))
        return true;
    // toArray gives an empty array for a value that is not an array, so that case also fails the
    // size check with the four-measures message.
    const QJsonArray margins = o.value(QLatin1String("margins")).toArray();
    if (margins.size() != 4)
        return fail(at(path, "margins"), QStringLiteral("quatro medidas esperadas (esquerda, topo, direita, base)"));
    int *targets[] = { &out.marginLeft, &out.marginTop, &out.marginRight, &out.marginBottom };
    for (int i = 0; i < 4; ++i) {
        if (!margins.at(i).isDouble() || margins.at(i).toDouble() < 0)
            return fail(indexed(at(path, "margins"), i), QStringLiteral("medida em mm esperada"));
        *targets[i] = int(std::lround(margins.at(i).toDouble() * 10));
    }
    return true;
}

bool ReportTemplateReader::bands(const QJsonObject &root, ReportTemplate &out)
{
    // The bands are read in printing order, and the first failing one ends the read.
    if (!optionalBand(root, "title", {}, out.title) || !optionalBand(root, "pageHeader", {}, out.pageHeader)
        || !groups(root, out) || !optionalBand(root, "detail", {}, out.detail) || !subDetails(root, out))
        return false;
    return optionalBand(root, "summary", {}, out.summary) && optionalBand(root, "pageFooter", {}, out.pageFooter);
}

bool ReportTemplateReader::groups(const QJsonObject &root, ReportTemplate &out)
{
    const QJsonValue value = root.value(QLatin1String("groups"));
    // An absent list leaves groups empty. Any other value that is not an array is an error.
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return fail(QStringLiteral("groups"), QStringLiteral("lista esperada"));
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString path = indexed(QStringLiteral("groups"), i);
        QJsonObject o;
        ReportGroup group;
        // Each entry's place is "groups[i]". A missing expression stays empty, and header and
        // footer are optional.
        if (!object(list.at(i), path, o) || !keys(o, path, { "expression", "header", "footer" })
            || !text(o, "expression", path, group.expression) || !optionalBand(o, "header", path, group.header)
            || !optionalBand(o, "footer", path, group.footer))
            return false;
        out.groups.push_back(std::move(group));
    }
    return true;
}

bool ReportTemplateReader::subDetails(const QJsonObject &root, ReportTemplate &out)
{
    const QJsonValue value = root.value(QLatin1String("subDetails"));
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return fail(QStringLiteral("subDetails"), QStringLiteral("lista esperada"));
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString path = indexed(QStringLiteral("subDetails"), i);
        QJsonObject o;
        ReportSubDetail sub;
        if (!object(list.at(i), path, o)
            || !keys(o, path, { "pipeline", "masterField", "detailField", "header", "detail", "footer" })
            || !text(o, "pipeline", path, sub.pipeline) || !text(o, "masterField", path, sub.masterField)
            || !text(o, "detailField", path, sub.detailField) || !optionalBand(o, "header", path, sub.header)
            || !band(o.value(QLatin1String("detail")), at(path, "detail"), sub.detail)
            || !optionalBand(o, "footer", path, sub.footer))
            return false;
        out.subDetails.push_back(std::move(sub));
    }
    return true;
}

bool ReportTemplateReader::optionalBand(
    const QJsonObject &parent, const char *key, const QString &path, std::optional<ReportBand> &out)
{
    const QJsonValue value = parent.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    // Emplacing before reading lets band fill the band in place. The key alone makes the band
    // exist, so {} with only a height yields a default band.
    out.emplace();
    return band(value, at(path, key), *out);
}

bool ReportTemplateReader::band(const QJsonValue &value, const QString &path, ReportBand &out)
{
    QJsonObject o;
    if (!object(value, path, o)
        || !keys(
            o, path, { "height", "growToFit", "keepTogether", "startNewPage", "printWhenEmpty", "columns", "items" })
        || !length(o, "height", path, out.height) || !flag(o, "growToFit", path, out.growToFit)
        || !flag(o, "keepTogether", path, out.keepTogether) || !flag(o, "startNewPage", path, out.startNewPage)
        || !flag(o, "printWhenEmpty", path, out.printWhenEmpty) || !columns(o, path, out.columns))
        return false;
    const QJsonValue items = o.value(QLatin1String("items"));
    if (items.isUndefined())
        return true;
    if (!items.isArray())
        return fail(at(path, "items"), QStringLiteral("lista esperada"));
    const QJsonArray list = items.toArray();
    // Resizing first lets each item be read in place. If one fails, the items after it stay
    // default-constructed, and read returns false anyway.
    out.items.resize(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!item(list.at(i), indexed(at(path, "items"), i), out.items[i]))
            return false;
    }
    return true;
}

bool ReportTemplateReader::columns(const QJsonObject &parent, const QString &band, ReportColumns &out)
{
    if (!parent.contains(QLatin1String("columns")))
        return true;
    const QString path = at(band, "columns");
    QJsonObject o;
    // count must be 1 to 50 and startPosition 1 to 10000. width and gap are lengths of zero or
    // more.
    return object(parent.value(QLatin1String("columns")), path, o)
        && keys(o, path, { "count", "width", "gap", "startPosition" }) && integer(o, "count", path, out.count, 1, 50)
        && length(o, "width", path, out.width) && length(o, "gap", path, out.gap)
        && integer(o, "startPosition", path, out.startPosition, 1, 10000);
}

bool ReportTemplateReader::item(const QJsonValue &value, const QString &path, ReportItem &out)
{
    QJsonObject o;
    int kind = 0;
    // choice returns true when "type" is absent, so the contains check that follows is what makes
    // the type required. The index of the name in kindNames becomes the Kind, and the writer
    // indexes the same list.
    if (!object(value, path, o) || !choice(o, "type", path, ReportItemProperties::kindNames(), kind))
        return false;
    if (!o.contains(QLatin1String("type")))
        return fail(path, QStringLiteral("falta o tipo do item (type)"));
    out.kind = ReportItem::Kind(kind);
    return itemProperties(o, path, out);
}

bool ReportTemplateReader::itemProperties(const QJsonObject &o, const QString &path, ReportItem &out)
{
    const std::vector<ReportProperty<ReportItem>> &properties = ReportItemProperties::of(out.kind);
    // The allowed keys are type, id, each ungrouped property name, and each group name added once.
    // groups maps a group name to the names allowed inside that group's object.
    QStringList allowed { QStringLiteral("type"), QStringLiteral("id") };
    QMap<QString, QStringList> groups;
    for (const ReportProperty<ReportItem> &p : properties) {
        if (p.group().isEmpty())
            allowed << p.name();
        else if (!allowed.contains(p.group()))
            allowed << p.group();
        if (!p.group().isEmpty())
            groups[p.group()] << p.name();
    }
    // id is optional but must be an integer from 1 to 1000000000 when present.
    if (!keys(o, path, allowed) || !integer(o, "id", path, out.id, 1, 1000000000))
        return false;
    QMap<QString, QJsonObject> groupObjects;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QString where = at(path, qPrintable(it.key()));
        // Each group that is present must be an object holding only its own property names.
        if (o.contains(it.key())
            && (!object(o.value(it.key()), where, groupObjects[it.key()])
                || !keys(groupObjects[it.key()], where, it.value())))
            return false;
    }
    for (const ReportProperty<ReportItem> &p : properties) {
        const bool nested = !p.group().isEmpty();
        // For an absent group, operator[] gives an empty object, so property finds no key and
        // leaves the item's default in place.
        const QJsonObject &source = nested ? groupObjects[p.group()] : o;
        if (!property(p, source, nested ? at(path, qPrintable(p.group())) : path, out))
            return false;
    }
    return true;
}

bool ReportTemplateReader::property(
    const ReportProperty<ReportItem> &p, const QJsonObject &o, const QString &path, ReportItem &out)
{
    using Type = ReportProperty<ReportItem>::Type;
    // The helpers take char* keys, so the name is converted to Latin-1 and kept alive in key for
    // the whole call.
    const QByteArray key = p.name().toLatin1();
    if (!o.contains(p.name()))
        return true;
    // value starts as the item's current value and is written back only when the read succeeds.
    QVariant value = p.get(out);
    bool ok = false;
    switch (p.type) {
    case Type::Length:
    case Type::SignedLength: {
        int tenths = 0;
        // Signed lengths may go down to -100000 mm; plain lengths must be zero or more.
        ok = length(o, key.constData(), path, tenths, p.type == Type::SignedLength);
        value = tenths;
        break;
    }
    case Type::Number: {
        double number = 0;
        // The property supplies the lower bound, and number caps every value at 100000.
        ok = this->number(o, key.constData(), path, number, p.minimum);
        value = number;
        break;
    }
    case Type::Integer: {
        int number = 0;
        ok = integer(o, key.constData(), path, number, int(p.minimum), int(p.maximum));
        value = number;
        break;
    }
    case Type::Flag: {
        bool on = false;
        ok = flag(o, key.constData(), path, on);
        value = on;
        break;
    }
    case Type::Text:
    case Type::Mask:
    case Type::Picture: {
        QString read;
        ok = text(o, key.constData(), path, read);
        // Pictures are stored as Base64 text and decoded to bytes. Text and Mask stay as strings.
        value = p.type == Type::Picture ? QVariant(QByteArray::fromBase64(read.toLatin1())) : QVariant(read);
        break;
    }
    case Type::Choice: {
        int index = 0;
        ok = choice(o, key.constData(), path, p.choices, index);
        value = index;
        break;
    }
    }
    // On failure the item's field is left untouched.
    if (ok)
        p.set(out, value);
    return ok;
}
