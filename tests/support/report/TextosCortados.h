#pragma once

#include <QStringList>

class ReportDocument;

// The texts of a laid-out report that are wider than the place their item
// gives them, so that the page shows them cut at the item's right edge:
// "page n: text (+x.x mm)". Measured as the engine measures.
QStringList TextosCortados(const ReportDocument &documento);
