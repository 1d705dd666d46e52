#pragma once

// Comparison of a text with its golden file under golden/ beside the tests.
// With UPDATE_GOLDEN=1 in the environment the file is written instead; the
// new files are then reviewed and committed.

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace golden {

inline QString path(const QString &name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/golden/") + name;
}

inline bool updating()
{
    return qEnvironmentVariableIntValue("UPDATE_GOLDEN") == 1;
}

// Fails the running test at the first line that differs.
inline void compare(const QString &name, const QString &actual)
{
    QFile file(path(name));
    if (updating()) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual.toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("no golden file ") + file.fileName()));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList lines = actual.split(u'\n');
    for (qsizetype i = 0; i < qMax(expected.size(), lines.size()); ++i) {
        const QString want = expected.value(i, QStringLiteral("<end>"));
        const QString got = lines.value(i, QStringLiteral("<end>"));
        if (want != got)
            QFAIL(qPrintable(
                QStringLiteral("%1 line %2:\n  expected: %3\n  actual:   %4").arg(name).arg(i + 1).arg(want, got)));
    }
}

} // namespace golden
