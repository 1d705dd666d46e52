#pragma once

#include <QJsonObject>
#include <QString>

// JSON text for people as well as programs: keys in a fixed, meaningful
// order (type and geometry first, bands in printing order, items last) and
// each value that holds no list of objects on a single line, so that every
// item of a band reads as one line.
namespace ReportJsonText {
QString write(const QJsonObject &object);
}
