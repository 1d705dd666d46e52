#include "support/data/TextoPdf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace TextoPdf {

bool Disponivel()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString Ler(const QString &arquivo)
{
    // scripts/bootstrap installs poppler-utils: without it no check of a
    // printed text could be trusted, a test that reads one stops here.
    if (!Disponivel())
        qFatal("pdftotext (poppler-utils) is missing: scripts/bootstrap installs it");
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), arquivo, QStringLiteral("-") });
    pdf.waitForFinished(60000);
    return QString::fromUtf8(pdf.readAllStandardOutput());
}

QString Linhas(const QString &arquivo)
{
    QStringList linhas;
    for (const QString &l : Ler(arquivo).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    return linhas.join(QLatin1Char('\n'));
}

} // namespace TextoPdf
