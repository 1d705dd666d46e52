/*
 * Declares the JSON-to-template reader. read is the only entry point; the private members walk the
 * document from the root down to single item properties, and the value helpers check one key each.
 * Every member returns bool and records its first failure through fail.
 */
#pragma once

#include "report/ReportProperty.h"
#include "report/ReportTemplate.h"

#include <QJsonObject>
#include <initializer_list>

// Reads the JSON object of ReportSerializer back into a template, checking
// every name and value; stops at the first problem with its place.
class ReportTemplateReader
{
public:
    // Resets out before reading. On false, out may be partly filled, and error() gives the place
    // and the reason.
    bool read(const QJsonObject &root, ReportTemplate &out);
    const QString &error() const { return m_error; }

private:
    bool page(const QJsonObject &parent, ReportPage &out);
    bool bands(const QJsonObject &root, ReportTemplate &out);
    bool groups(const QJsonObject &root, ReportTemplate &out);
    bool subDetails(const QJsonObject &root, ReportTemplate &out);
    bool optionalBand(const QJsonObject &parent, const char *key, const QString &path, std::optional<ReportBand> &out);
    bool band(const QJsonValue &value, const QString &path, ReportBand &out);
    bool columns(const QJsonObject &parent, const QString &path, ReportColumns &out);
    bool item(const QJsonValue &value, const QString &path, ReportItem &out);
    bool itemProperties(const QJsonObject &o, const QString &path, ReportItem &out);
    bool property(const ReportProperty<ReportItem> &p, const QJsonObject &o, const QString &path, ReportItem &out);

    bool object(const QJsonValue &value, const QString &path, QJsonObject &out);
    bool keys(const QJsonObject &o, const QString &path, std::initializer_list<const char *> allowed);
    bool keys(const QJsonObject &o, const QString &path, const QStringList &allowed);
    // Reads millimetres and stores tenths. With negative true the lower bound is -100000 mm
    // instead of 0.
    bool length(const QJsonObject &o, const char *key, const QString &path, int &out, bool negative = false);
    bool number(const QJsonObject &o, const char *key, const QString &path, double &out, double minimum);
    bool integer(const QJsonObject &o, const char *key, const QString &path, int &out, int minimum, int maximum);
    bool flag(const QJsonObject &o, const char *key, const QString &path, bool &out);
    bool text(const QJsonObject &o, const char *key, const QString &path, QString &out);
    bool choice(const QJsonObject &o, const char *key, const QString &path, std::initializer_list<const char *> names,
        int &out);
    bool choice(const QJsonObject &o, const char *key, const QString &path, const QStringList &names, int &out);
    bool fail(const QString &path, const QString &message);
    static QString at(const QString &path, const char *key);

    // Set only while it is empty, and nothing here clears it, so it holds the first failure the
    // reader met.
    QString m_error;
};
