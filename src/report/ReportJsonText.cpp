/*
 * Writes a JSON object as indented text whose keys follow a fixed rank instead of the alphabetical
 * order of QJsonObject. Output passes through text(), which decides per value whether to break it
 * over lines: only values that contain a list of objects somewhere inside are split, and
 * everything else goes through inlineText() on one line. Scalars and keys are escaped by scalar().
 * Unknown keys come after all ranked ones.
 */
#include "report/ReportJsonText.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Position in this list is the sort rank; a key appearing here is written before any key that
// follows it, at every depth.
const char *const KeyOrder[] = { "format", "version", "type", "id", "paper", "orientation", "x", "y", "width", "height",
    "margins", "pipeline", "masterField", "detailField", "expression", "mask", "font", "family", "size", "bold",
    "italic", "underline", "align", "wordWrap", "growToFit", "elide", "keepTogether", "startNewPage", "printWhenEmpty",
    "columns", "count", "gap", "startPosition", "frame", "pen", "fill", "stretchWithBand", "data", "keepAspect",
    "narrowBar", "ratio", "barHeight", "page", "title", "pageHeader", "groups", "header", "detail", "subDetails",
    "footer", "summary", "pageFooter", "items" };

// Linear search by position; a key missing from the list gets the size of the list, ranking after
// every known key.
int rank(const QString &key)
{
    for (size_t i = 0; i < std::size(KeyOrder); ++i) {
        if (key == QLatin1String(KeyOrder[i]))
            return int(i);
    }
    return int(std::size(KeyOrder));
}

// keys() comes back alphabetical and the sort is stable, so unranked keys keep that alphabetical
// order among themselves after the ranked ones.
QStringList orderedKeys(const QJsonObject &object)
{
    QStringList keys = object.keys();
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return rank(a) < rank(b); });
    return keys;
}

// True for an array that holds an object at any depth, or an object whose values hold such an
// array; a lone object with no arrays of objects, such as a font, stays false and is written
// inline.
bool holdsObjectList(const QJsonValue &value)
{
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray()) {
            if (v.isObject() || holdsObjectList(v))
                return true;
        }
    }
    if (value.isObject()) {
        for (const QJsonValue &v : value.toObject()) {
            if (holdsObjectList(v))
                return true;
        }
    }
    return false;
}

QString scalar(const QJsonValue &value)
{
    // Fifteen significant digits so that 0.1 prints as 0.1 and 10 as 10, rather than as the longer
    // exact binary value.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    // Wrapping in a one-element array lets QJsonDocument escape strings and write true, false and
    // null; the two brackets are then cut off.
    const QByteArray json = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString text(const QJsonValue &value, int indent);

QString inlineText(const QJsonValue &value)
{
    QStringList parts;
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            parts << inlineText(v);
        return u'[' + parts.join(QLatin1String(", ")) + u']';
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (const QString &key : orderedKeys(object))
            parts << scalar(key) + QLatin1String(": ") + inlineText(object.value(key));
        return u'{' + parts.join(QLatin1String(", ")) + u'}';
    }
    return scalar(value);
}

// Each nesting adds two spaces; the closing bracket goes back to the parent's indent. For
// {"items": [{"x": 1}]} the array is split and the item is written as one line, {"x": 1}.
QString text(const QJsonValue &value, int indent)
{
    if (!holdsObjectList(value))
        return inlineText(value);
    const QString inner(indent + 2, u' ');
    QStringList parts;
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            parts << inner + text(v, indent + 2);
        return QLatin1String("[\n") + parts.join(QLatin1String(",\n")) + u'\n' + QString(indent, u' ') + u']';
    }
    const QJsonObject object = value.toObject();
    for (const QString &key : orderedKeys(object))
        parts << inner + scalar(key) + QLatin1String(": ") + text(object.value(key), indent + 2);
    return QLatin1String("{\n") + parts.join(QLatin1String(",\n")) + u'\n' + QString(indent, u' ') + u'}';
}

} // namespace

QString ReportJsonText::write(const QJsonObject &object)
{
    // Top level starts at no indent, and the text ends with a newline.
    return text(object, 0) + u'\n';
}
