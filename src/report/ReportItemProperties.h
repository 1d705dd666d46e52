#pragma once

#include "report/ReportBand.h"
#include "report/ReportPage.h"
#include "report/ReportProperty.h"

// The properties of each kind of item, of a band and of the page, in the
// order the property panel lists them. The serializer writes and reads items
// through them; the designer edits every part through them.
namespace ReportItemProperties {
const std::vector<ReportProperty<ReportItem>> &of(ReportItem::Kind kind);
const std::vector<ReportProperty<ReportBand>> &band();
const std::vector<ReportProperty<ReportPage>> &page();
// The property of that key; null when the kind has none.
const ReportProperty<ReportItem> *find(ReportItem::Kind kind, const QString &key);
// Stored names of the item kinds, as "type" writes them.
const QStringList &kindNames();
// Portuguese names of the kinds ("Texto", "Linha", ...).
QString kindCaption(ReportItem::Kind kind);
// The number and date masks offered for a text item.
const QStringList &masks();
} // namespace ReportItemProperties
