/*
 * Builds the static property tables used to read and write report items, bands and pages by key.
 * Each ReportProperty pairs a key, a caption, a value type and a getter and setter, made from a
 * member pointer or from lambdas; extra fields set limits, decimals, choice lists, the always flag
 * and a stored test. Item tables are built once and indexed by the kind's numeric value, so their
 * order, like that of the kind names and captions, must follow ReportItem::Kind. The lists are
 * function-local statics, so the references and pointers handed out stay valid for the rest of the
 * program.
 */
#include "report/ReportItemProperties.h"

namespace {

using Item = ReportProperty<ReportItem>;
using Band = ReportProperty<ReportBand>;
using Page = ReportProperty<ReportPage>;
using ReportProperties::getter;
using ReportProperties::setter;

// Used for x, y, width and height of every item kind, each with always set; negative selects
// SignedLength instead of Length.
Item length(const char *key, const QString &label, int ReportItem::*member, bool negative = false)
{
    Item p { key, label, negative ? Item::Type::SignedLength : Item::Type::Length, getter(member), setter(member) };
    p.always = true;
    return p;
}

// x and y are signed for every kind; width and height only for a line, whose end (x + width, y +
// height) may lie left of or above its start.
std::vector<Item> geometry(bool line)
{
    return { length("x", QStringLiteral("Esquerda (mm)"), &ReportItem::x, true),
        length("y", QStringLiteral("Topo (mm)"), &ReportItem::y, true),
        length("width", QStringLiteral("Largura (mm)"), &ReportItem::width, line),
        length("height", QStringLiteral("Altura (mm)"), &ReportItem::height, line) };
}

Item expression(const QString &label)
{
    return { "expression", label, Item::Type::Text, getter(&ReportItem::expression), setter(&ReportItem::expression) };
}

// Reaches into the item's font and converts through QVariant of the member's type M, so size
// travels as a double and bold as a bool.
template <typename M> Item fontProperty(const char *key, const QString &label, Item::Type type, M ReportFont::*member)
{
    return { key, label, type, [member](const ReportItem &i) { return QVariant::fromValue(i.font.*member); },
        [member](ReportItem &i, const QVariant &v) { i.font.*member = v.value<M>(); } };
}

// Shared by text and shapes; for text it is the width of the frame's rectangle.
Item pen()
{
    return { "pen", QStringLiteral("Espessura da borda (mm)"), Item::Type::Length, getter(&ReportItem::penWidth),
        setter(&ReportItem::penWidth) };
}

// Keys must stay unique within a kind, since find returns the first property whose key matches.
std::vector<Item> text()
{
    std::vector<Item> list = geometry(false);
    list.push_back(expression(QStringLiteral("Expressão")));
    list.push_back(
        { "mask", QStringLiteral("Máscara"), Item::Type::Mask, getter(&ReportItem::mask), setter(&ReportItem::mask) });
    list.push_back(fontProperty("font.family", QStringLiteral("Fonte"), Item::Type::Text, &ReportFont::family));
    Item size = fontProperty("font.size", QStringLiteral("Tamanho da fonte"), Item::Type::Number, &ReportFont::size);
    // Font sizes start at 1 point and are edited with one decimal.
    size.minimum = 1.0;
    size.decimals = 1;
    list.push_back(size);
    list.push_back(fontProperty("font.bold", QStringLiteral("Negrito"), Item::Type::Flag, &ReportFont::bold));
    list.push_back(fontProperty("font.italic", QStringLiteral("Itálico"), Item::Type::Flag, &ReportFont::italic));
    list.push_back(
        fontProperty("font.underline", QStringLiteral("Sublinhado"), Item::Type::Flag, &ReportFont::underline));
    // The alignment travels as the enum's integer, which indexes choices and captions, so both
    // lists must stay in Left, Center, Right order.
    Item align { "align", QStringLiteral("Alinhamento"), Item::Type::Choice,
        [](const ReportItem &i) { return QVariant(int(i.align)); },
        [](ReportItem &i, const QVariant &v) { i.align = ReportItem::Align(v.toInt()); } };
    align.choices = QStringList { QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right") };
    align.captions = QStringList { QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita") };
    list.push_back(align);
    list.push_back({ "wordWrap", QStringLiteral("Quebrar linhas"), Item::Type::Flag, getter(&ReportItem::wordWrap),
        setter(&ReportItem::wordWrap) });
    list.push_back({ "growToFit", QStringLiteral("Crescer para caber"), Item::Type::Flag,
        getter(&ReportItem::growToFit), setter(&ReportItem::growToFit) });
    list.push_back({ "elide", QStringLiteral("Reticências no corte"), Item::Type::Flag, getter(&ReportItem::elide),
        setter(&ReportItem::elide) });
    list.push_back({ "frame", QStringLiteral("Moldura"), Item::Type::Flag, getter(&ReportItem::frame),
        setter(&ReportItem::frame) });
    list.push_back(pen());
    return list;
}

// Line (box false) and box share geometry, pen and stretching; only the box gets a fill, and only
// the line gets signed width and height.
std::vector<Item> shape(bool box)
{
    std::vector<Item> list = geometry(!box);
    list.push_back(pen());
    if (box)
        list.push_back({ "fill", QStringLiteral("Preenchimento (#rrggbb)"), Item::Type::Text, getter(&ReportItem::fill),
            setter(&ReportItem::fill) });
    list.push_back({ "stretchWithBand", QStringLiteral("Esticar com a banda"), Item::Type::Flag,
        getter(&ReportItem::stretchWithBand), setter(&ReportItem::stretchWithBand) });
    return list;
}

std::vector<Item> image()
{
    std::vector<Item> list = geometry(false);
    list.push_back(expression(QStringLiteral("Campo da imagem")));
    Item data { "data", QStringLiteral("Imagem"), Item::Type::Picture, getter(&ReportItem::imageData),
        setter(&ReportItem::imageData) };
    // The embedded picture counts as stored only while no field is named, since a named field
    // holds the picture instead.
    data.stored = [](const ReportItem &i) { return i.expression.isEmpty(); };
    list.push_back(data);
    list.push_back({ "keepAspect", QStringLiteral("Manter proporção"), Item::Type::Flag,
        getter(&ReportItem::keepAspect), setter(&ReportItem::keepAspect) });
    return list;
}

// A double property with a lower bound, as narrowBar at 0.01 mm and ratio at 1.
Item number(const char *key, const QString &label, double ReportItem::*member, double minimum)
{
    Item p { key, label, Item::Type::Number, getter(member), setter(member) };
    p.minimum = minimum;
    return p;
}

std::vector<Item> barcode()
{
    std::vector<Item> list = geometry(false);
    list.push_back(expression(QStringLiteral("Dígitos")));
    list.push_back(number("narrowBar", QStringLiteral("Barra fina (mm)"), &ReportItem::narrowBar, 0.01));
    list.push_back(number("ratio", QStringLiteral("Razão larga/fina"), &ReportItem::ratio, 1.0));
    // A bar height of 0 is accepted and means the item's height.
    list.push_back(number("barHeight", QStringLiteral("Altura das barras (mm)"), &ReportItem::barHeight, 0.0));
    return list;
}

// The code, and the font of the lines printed under its QR Code.
std::vector<Item> pix()
{
    std::vector<Item> list = geometry(false);
    list.push_back(expression(QStringLiteral("Código Pix (Copia e Cola)")));
    list.push_back(fontProperty("font.family", QStringLiteral("Fonte"), Item::Type::Text, &ReportFont::family));
    // The same limits as a text item's font size: at least 1 point, one decimal.
    Item size = fontProperty("font.size", QStringLiteral("Tamanho da fonte"), Item::Type::Number, &ReportFont::size);
    size.minimum = 1.0;
    size.decimals = 1;
    list.push_back(size);
    return list;
}

Band bandFlag(const char *key, const QString &label, bool ReportBand::*member)
{
    return { key, label, Band::Type::Flag, getter(member), setter(member) };
}

// Reads and writes a member of the band's columns, converting through QVariant of the member's
// type.
template <typename M> Band columns(const char *key, const QString &label, Band::Type type, M ReportColumns::*member)
{
    return { key, label, type, [member](const ReportBand &b) { return QVariant::fromValue(b.columns.*member); },
        [member](ReportBand &b, const QVariant &v) { b.columns.*member = v.value<M>(); } };
}

std::vector<Band> bandList()
{
    // Band height has always set, like the geometry of items.
    Band height { "height", QStringLiteral("Altura (mm)"), Band::Type::Length, getter(&ReportBand::height),
        setter(&ReportBand::height) };
    height.always = true;
    // The column count runs from 1 to 50 and has always set.
    Band count
        = columns("columns.count", QStringLiteral("Colunas de etiquetas"), Band::Type::Integer, &ReportColumns::count);
    count.minimum = 1;
    count.maximum = 50;
    count.always = true;
    // The start position runs from 1 to 10000.
    Band start = columns(
        "columns.startPosition", QStringLiteral("Posição inicial"), Band::Type::Integer, &ReportColumns::startPosition);
    start.minimum = 1;
    start.maximum = 10000;
    return { height, bandFlag("growToFit", QStringLiteral("Crescer para caber"), &ReportBand::growToFit),
        bandFlag("keepTogether", QStringLiteral("Manter junto"), &ReportBand::keepTogether),
        bandFlag("startNewPage", QStringLiteral("Nova página"), &ReportBand::startNewPage),
        bandFlag("printWhenEmpty", QStringLiteral("Imprimir sem dados"), &ReportBand::printWhenEmpty), count,
        columns("columns.width", QStringLiteral("Largura da etiqueta (mm)"), Band::Type::Length, &ReportColumns::width),
        columns("columns.gap", QStringLiteral("Espaço entre etiquetas (mm)"), Band::Type::Length, &ReportColumns::gap),
        start };
}

Page pageLength(const char *key, const QString &label, int ReportPage::*member)
{
    return { key, label, Page::Type::Length, getter(member), setter(member) };
}

std::vector<Page> pageList()
{
    // Paper and orientation travel as the enum's integer, which indexes choices and captions, so
    // these lists must line up with the enum values.
    Page paper { "paper", QStringLiteral("Papel"), Page::Type::Choice,
        [](const ReportPage &p) { return QVariant(int(p.paper)); },
        [](ReportPage &p, const QVariant &v) { p.paper = ReportPage::Paper(v.toInt()); } };
    paper.choices = QStringList { QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("Custom") };
    paper.captions = QStringList { QStringLiteral("A4"), QStringLiteral("Carta"), QStringLiteral("Personalizado") };
    Page orientation { "orientation", QStringLiteral("Orientação"), Page::Type::Choice,
        [](const ReportPage &p) { return QVariant(int(p.orientation)); },
        [](ReportPage &p, const QVariant &v) { p.orientation = ReportPage::Orientation(v.toInt()); } };
    orientation.choices = QStringList { QStringLiteral("portrait"), QStringLiteral("landscape") };
    orientation.captions = QStringList { QStringLiteral("Retrato"), QStringLiteral("Paisagem") };
    // Width and height here edit the custom paper size; the margins follow as plain lengths.
    return { paper, orientation, pageLength("width", QStringLiteral("Largura do papel (mm)"), &ReportPage::customWidth),
        pageLength("height", QStringLiteral("Altura do papel (mm)"), &ReportPage::customHeight),
        pageLength("margins.left", QStringLiteral("Margem esquerda (mm)"), &ReportPage::marginLeft),
        pageLength("margins.top", QStringLiteral("Margem superior (mm)"), &ReportPage::marginTop),
        pageLength("margins.right", QStringLiteral("Margem direita (mm)"), &ReportPage::marginRight),
        pageLength("margins.bottom", QStringLiteral("Margem inferior (mm)"), &ReportPage::marginBottom) };
}

} // namespace

const std::vector<ReportProperty<ReportItem>> &ReportItemProperties::of(ReportItem::Kind kind)
{
    // Indexed by int(kind), so the order text, line, box, image, barcode, pix must match
    // ReportItem::Kind; shape(false) builds the line and shape(true) the box.
    static const std::vector<Item> lists[] = { text(), shape(false), shape(true), image(), barcode(), pix() };
    return lists[int(kind)];
}

const std::vector<ReportProperty<ReportBand>> &ReportItemProperties::band()
{
    static const std::vector<Band> list = bandList();
    return list;
}

const std::vector<ReportProperty<ReportPage>> &ReportItemProperties::page()
{
    static const std::vector<Page> list = pageList();
    return list;
}

// A linear search over the kind's table that returns a pointer into the static list, or nullptr
// when no key matches.
const ReportProperty<ReportItem> *ReportItemProperties::find(ReportItem::Kind kind, const QString &key)
{
    for (const Item &p : of(kind)) {
        if (key == QLatin1String(p.key))
            return &p;
    }
    return nullptr;
}

const QStringList &ReportItemProperties::kindNames()
{
    // In Kind order, so a name's index is its kind's numeric value.
    static const QStringList names { QStringLiteral("text"), QStringLiteral("line"), QStringLiteral("box"),
        QStringLiteral("image"), QStringLiteral("barcode"), QStringLiteral("pix") };
    return names;
}

QString ReportItemProperties::kindCaption(ReportItem::Kind kind)
{
    static const QStringList captions { QStringLiteral("Texto"), QStringLiteral("Linha"), QStringLiteral("Retângulo"),
        QStringLiteral("Imagem"), QStringLiteral("Código de barras"), QStringLiteral("Pix") };
    // Indexed by the kind's numeric value, so the captions must follow Kind order like the names.
    return captions.at(int(kind));
}

const QStringList &ReportItemProperties::masks()
{
    // The first, empty entry means no mask, which leaves the value to ReportFormat::display.
    static const QStringList list { QString(), QStringLiteral("#,##0.00"), QStringLiteral("#,##0.00;-#,##0.00"),
        QStringLiteral("#,##0"), QStringLiteral("0000"), QStringLiteral("00000"), QStringLiteral("dd/mm/yyyy"),
        QStringLiteral("dd/mm/yy"), QStringLiteral("dd' de 'mmmm' de 'yyyy"), QStringLiteral("mm/yyyy"),
        QStringLiteral("hh:nn"), QStringLiteral("hh:nn:ss"), QStringLiteral("dd/mm/yyyy hh:nn") };
    return list;
}
