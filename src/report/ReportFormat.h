#pragma once

#include <QString>
#include <QVariant>

// How report values become text, always in the Brazilian way ("," for
// decimals, "." for thousands, Portuguese month and day names), whatever the
// workstation's settings.
//
// Number masks: "#,##0.00", "#,0.00;-#,0.00", "0000", "#,0;-#,0;zero".
//   0 a digit always written, # a digit written when significant, . the
//   decimal point (written ","), a "," anywhere before it groups thousands
//   (written "."), 'text' or "text" and other characters are copied. Up to
//   three sections separated by ";": positive, negative (written without an
//   automatic minus) and zero. Halves round away from zero.
// Date and time masks: "dd/mm/yyyy", "dd/mm/yy", "dd' de 'mmmm' de 'yyyy",
//   "hh:nn:ss". d dd ddd dddd (day, weekday name), m mm mmm mmmm (month, its
//   name), yy yyyy, h hh, n nn (minutes; m or mm right after an hour too),
//   s ss; letters ignore case; quoted text is copied.
// Text ignores its mask.
namespace ReportFormat {
QString format(const QVariant &value, const QString &mask);
// Without a mask: numbers with "," and no grouping ("1234,5"), dates
// "dd/mm/yyyy", date-times also with "hh:mm:ss" unless at midnight, times
// "hh:mm:ss", null and pictures as nothing.
QString display(const QVariant &value);
} // namespace ReportFormat
