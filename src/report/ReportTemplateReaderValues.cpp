/*
 * Checks single values for every part of the reader. Each key reader returns true and leaves out
 * untouched when its key is absent, so defaults survive. A wrong type or range calls fail with the
 * place built by at and returns false. length, integer and choice build on number and text.
 */
#include "report/ReportTemplateReader.h"

#include <QJsonArray>
#include <QStringList>
#include <cmath>

// The checks of single values shared by every part of the reader.

QString ReportTemplateReader::at(const QString &path, const char *key)
{
    // Joins a place and a key: "" and "page" give "page", and "groups[0]" and "header" give
    // "groups[0].header".
    return path.isEmpty() ? QString::fromLatin1(key) : QString(path + u'.' + QLatin1String(key));
}

bool ReportTemplateReader::object(const QJsonValue &value, const QString &path, QJsonObject &out)
{
    if (!value.isObject())
        return fail(path, QStringLiteral("objeto esperado"));
    out = value.toObject();
    return true;
}

bool ReportTemplateReader::keys(const QJsonObject &o, const QString &path, std::initializer_list<const char *> allowed)
{
    QStringList names;
    // Converts the names to a QStringList and delegates, so both overloads match names exactly,
    // case included.
    for (const char *name : allowed)
        names << QLatin1String(name);
    return keys(o, path, names);
}

bool ReportTemplateReader::keys(const QJsonObject &o, const QString &path, const QStringList &allowed)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!allowed.contains(it.key()))
            return fail(
                path.isEmpty() ? it.key() : path, QStringLiteral("propriedade desconhecida '%1'").arg(it.key()));
    }
    return true;
}

bool ReportTemplateReader::length(const QJsonObject &o, const char *key, const QString &path, int &out, bool negative)
{
    double millimetres = 0;
    if (!o.contains(QLatin1String(key)))
        return true;
    // Lengths share number's upper limit of 100000 mm.
    if (!number(o, key, path, millimetres, negative ? -100000.0 : 0.0))
        return false;
    // lround rounds halves away from zero: 2.25 mm gives 22.5, which becomes 23 tenths.
    out = int(std::lround(millimetres * 10));
    return true;
}

bool ReportTemplateReader::number(
    const QJsonObject &o, const char *key, const QString &path, double &out, double minimum)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    if (!value.isDouble())
        return fail(at(path, key), QStringLiteral("número esperado"));
    // Every number has an upper limit of 100000; the lower limit comes from the caller.
    if (value.toDouble() < minimum || value.toDouble() > 100000.0)
        return fail(at(path, key), QStringLiteral("valor fora dos limites: %1").arg(value.toDouble()));
    out = value.toDouble();
    return true;
}

bool ReportTemplateReader::integer(
    const QJsonObject &o, const char *key, const QString &path, int &out, int minimum, int maximum)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    // Non-numbers get -1e9 here but are rejected by the isDouble test anyway. Comparing with floor
    // catches fractions, so 3.5 fails.
    const double d = value.toDouble(-1e9);
    if (!value.isDouble() || d != std::floor(d))
        return fail(at(path, key), QStringLiteral("número inteiro esperado"));
    // The range is checked before int(d), so the conversion always fits.
    if (d < minimum || d > maximum)
        return fail(at(path, key), QStringLiteral("valor fora dos limites: %1").arg(d));
    out = int(d);
    return true;
}

bool ReportTemplateReader::flag(const QJsonObject &o, const char *key, const QString &path, bool &out)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    if (!value.isBool())
        return fail(at(path, key), QStringLiteral("true ou false esperado"));
    out = value.toBool();
    return true;
}

bool ReportTemplateReader::text(const QJsonObject &o, const char *key, const QString &path, QString &out)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    if (!value.isString())
        return fail(at(path, key), QStringLiteral("texto esperado"));
    out = value.toString();
    return true;
}

bool ReportTemplateReader::choice(
    const QJsonObject &o, const char *key, const QString &path, std::initializer_list<const char *> names, int &out)
{
    QStringList known;
    for (const char *name : names)
        known << QLatin1String(name);
    return choice(o, key, path, known, out);
}

bool ReportTemplateReader::choice(
    const QJsonObject &o, const char *key, const QString &path, const QStringList &names, int &out)
{
    QString value;
    if (!o.contains(QLatin1String(key)))
        return true;
    if (!text(o, key, path, value))
        return false;
    // The match is exact and case-sensitive. The index in the list is the result, and the error
    // message lists every valid name.
    const qsizetype found = names.indexOf(value);
    if (found >= 0) {
        out = int(found);
        return true;
    }
    return fail(
        at(path, key), QStringLiteral("valor desconhecido '%1' (use %2)").arg(value, names.join(QLatin1String(", "))));
}

bool ReportTemplateReader::fail(const QString &path, const QString &message)
{
    // The first message wins; failures reported while the calls unwind only return false.
    if (m_error.isEmpty())
        m_error = path.isEmpty() ? message : path + QStringLiteral(": ") + message;
    return false;
}
