/*
 * Formats a date and time by walking a mask from left to right. Writer::step reads one token at a
 * time: a quoted literal, a run of one date or time letter, or any other character, which is
 * copied as it is. field turns each run into text. The only state carried between runs is whether
 * the last run was hours, which lets "m" mean minutes after "h".
 */
#include "report/ReportDateMask.h"

namespace {

const char *const Months[] = { "janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro",
    "outubro", "novembro", "dezembro" };
const char *const Weekdays[]
    = { "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado", "domingo" };

QString two(int n)
{
    // Pads to at least two digits: 5 gives "05", while 123 is left as it is.
    return QString::number(n).rightJustified(2, u'0');
}

QString monthText(int month, int letters)
{
    const QString name = QString::fromUtf8(Months[month - 1]);
    switch (letters) {
    // One letter gives the number, two give it padded, three give the first three letters ("mar"),
    // and four or more give the full name.
    case 1:
        return QString::number(month);
    case 2:
        return two(month);
    case 3:
        return name.left(3);
    default:
        return name;
    }
}

QString dayText(const QDate &date, int letters)
{
    // QDate::dayOfWeek runs from 1 for Monday to 7 for Sunday, which matches the order of
    // Weekdays.
    const QString name = QString::fromUtf8(Weekdays[date.dayOfWeek() - 1]);
    // d and dd give the day of the month; ddd and dddd give the weekday name, abbreviated or full.
    switch (letters) {
    case 1:
        return QString::number(date.day());
    case 2:
        return two(date.day());
    case 3:
        return name.left(3);
    default:
        return name;
    }
}

QString timeText(QChar letter, int letters, const QTime &time)
{
    // An invalid time empties only the time fields; the date parts still print.
    if (!time.isValid())
        return {};
    const int value = letter == u'h' ? time.hour() : letter == u's' ? time.second() : time.minute();
    return letters == 1 ? QString::number(value) : two(value);
}

class Writer
{
public:
    Writer(const QDateTime &moment, const QString &mask)
        : m_date(moment.date())
        , m_time(moment.time())
        , m_mask(mask)
    {
    }

    QString run()
    {
        for (qsizetype i = 0; i < m_mask.size();)
            i = step(i);
        return m_out;
    }

private:
    qsizetype step(qsizetype i)
    {
        const QChar c = m_mask.at(i);
        if (c == u'\'' || c == u'"') {
            // An unterminated quote takes the rest of the mask, and stop + 1 then ends the loop.
            // Example: "'de' yyyy" writes "de " and then the year.
            const qsizetype end = m_mask.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? m_mask.size() : end;
            m_out += m_mask.mid(i + 1, stop - i - 1);
            return stop + 1;
        }
        const QChar letter = c.toLower();
        // Letters are case-insensitive, and a run may mix cases, as in "Dd".
        if (QStringLiteral("dmyhns").contains(letter)) {
            qsizetype n = 1;
            while (i + n < m_mask.size() && m_mask.at(i + n).toLower() == letter)
                ++n;
            field(letter, int(n));
            return i + n;
        }
        m_out += c;
        return i + 1;
    }

    void field(QChar letter, int letters)
    {
        // "m" means minutes only right after an hour run and with at most two letters. Literals in
        // between do not call field, so "hh:mm" gives minutes while "hh:mmm" gives a month name.
        const bool minutes = letter == u'n' || (letter == u'm' && m_afterHour && letters <= 2);
        if (letter == u'd') {
            m_out += dayText(m_date, qMin(letters, 4));
        } else if (letter == u'y') {
            // One or two letters give a padded two-digit year (2024 gives "24"); three or more
            // give the full year.
            m_out += letters <= 2 ? two(m_date.year() % 100) : QString::number(m_date.year());
        } else if (letter == u'm' && !minutes) {
            m_out += monthText(m_date.month(), qMin(letters, 4));
        } else {
            m_out += timeText(minutes ? u'n' : letter, qMin(letters, 2), m_time);
        }
        // Only field runs update this flag.
        m_afterHour = letter == u'h';
    }

    QDate m_date;
    QTime m_time;
    const QString &m_mask;
    QString m_out;
    bool m_afterHour = false;
};

} // namespace

QString ReportDateMask::format(const QDateTime &moment, const QString &mask)
{
    // An invalid date (a null or unreadable value) prints nothing.
    if (!moment.date().isValid())
        return {};
    return Writer(moment, mask).run();
}
