#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

// One property of a part of a template (an item, a band, the page) as both
// the stored text and the designer's property panel see it, so that a
// property is described once. Values travel as QVariant:
//   Length, SignedLength  int, tenths of a millimetre (stored in mm)
//   Number                double
//   Integer               int
//   Flag                  bool
//   Text, Mask            QString (a mask offers the usual masks)
//   Choice                int, the position in `choices`
//   Picture               QByteArray (stored in base64)
template <typename T> struct ReportProperty
{
    enum class Type { Length, SignedLength, Number, Integer, Flag, Text, Mask, Choice, Picture };

    const char *key; // name in the stored text; "font.size" lives in the object "font"
    QString label; // caption in the property panel
    Type type;
    std::function<QVariant(const T &)> get;
    std::function<void(T &, const QVariant &)> set;
    QStringList choices = {}; // Choice: stored names, in the order of the values
    QStringList captions = {}; // Choice: what the panel shows for each
    double minimum = 0; // Number, Integer
    double maximum = 100000; // Number, Integer
    int decimals = 3; // Number: shown in the panel
    bool always = false; // written even when it has its default value
    std::function<bool(const T &)> stored = {}; // when set, written only where it holds

    // "font.size" -> "font"; "" for a key at the top.
    QString group() const
    {
        const QString k = QLatin1String(key);
        const qsizetype dot = k.indexOf(u'.');
        return dot < 0 ? QString() : k.left(dot);
    }
    // "font.size" -> "size".
    QString name() const
    {
        const QString k = QLatin1String(key);
        return k.mid(k.indexOf(u'.') + 1);
    }
};

// Shorthands for describing a member.
namespace ReportProperties {
template <typename T, typename M> std::function<QVariant(const T &)> getter(M T::*member)
{
    return [member](const T &o) { return QVariant::fromValue(o.*member); };
}
template <typename T, typename M> std::function<void(T &, const QVariant &)> setter(M T::*member)
{
    return [member](T &o, const QVariant &v) { o.*member = v.value<M>(); };
}
} // namespace ReportProperties
