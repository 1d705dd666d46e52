#pragma once

#include "report/ReportFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <map>
#include <memory>

// Text widths and line heights in tenths of a millimetre, measured on a
// 720 dpi surface whatever the screen, so that a layout does not depend on
// the workstation.
class ReportTextMeasure
{
public:
    ReportTextMeasure();

    // The font painted for a report font (the same for measuring and painting).
    static QFont qfont(const ReportFont &font);

    double lineHeight(const ReportFont &font);
    double width(const QString &text, const ReportFont &font);
    // Lines of at most `width`, broken at blanks (inside a word when the
    // word alone is wider); line ends in the text are kept.
    QStringList wrap(const QString &text, const ReportFont &font, int width);
    // The text as it fits in `width` with an ending of "…": whole when it
    // fits and `cut` is false; else its longest start that fits followed by
    // "…" (blanks before the "…" dropped).
    QString elided(const QString &text, const ReportFont &font, int width, bool cut = false);

private:
    QFontMetricsF &metrics(const ReportFont &font);
    QStringList wrapParagraph(const QString &paragraph, const ReportFont &font, int width);
    QString takeFitting(QString &word, const ReportFont &font, int width);

    QImage m_surface;
    std::map<std::tuple<QString, double, bool, bool, bool>, std::unique_ptr<QFontMetricsF>> m_metrics;
};
