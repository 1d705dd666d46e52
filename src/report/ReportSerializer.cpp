/*
 * Turns templates into their stored JSON text and back: writing runs the template writer then the
 * JSON text formatter; reading parses, checks format and version, then hands the root to the
 * template reader.
 */
#include "report/ReportSerializer.h"

#include "report/ReportJsonText.h"
#include "report/ReportTemplateReader.h"
#include "report/ReportTemplateWriter.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// Fills in the message only when the caller asked for one, and always returns false so a check can
// return it directly.
bool refuse(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

QString ReportSerializer::toText(const ReportTemplate &report)
{
    return ReportJsonText::write(ReportTemplateWriter::write(report));
}

bool ReportSerializer::fromText(const QString &text, ReportTemplate &report, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return refuse(error,
            QStringLiteral("O modelo de relatório não pôde ser lido: %1 (posição %2)")
                .arg(parseError.errorString())
                .arg(parseError.offset));
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QLatin1String("format")).toString() != QLatin1String("relvanta-report"))
        return refuse(error, QStringLiteral("O texto não é um modelo de relatório deste programa"));
    const QJsonValue version = root.value(QLatin1String("version"));
    // The version must be a whole number of at least 1, so 0 or 1.5 are refused; one newer than
    // Version is refused next.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != version.toInt())
        return refuse(error, QStringLiteral("O modelo de relatório não informa uma versão válida"));
    if (version.toInt() > Version)
        return refuse(error,
            QStringLiteral("O modelo de relatório é da versão %1, mais nova que a deste programa (%2)")
                .arg(version.toInt())
                .arg(Version));
    ReportTemplateReader reader;
    // Reading goes into a fresh template, moved in only on success, so a failed read leaves the
    // caller's template as it was.
    ReportTemplate read;
    if (!reader.read(root, read))
        return refuse(error, QStringLiteral("Modelo de relatório inválido: ") + reader.error());
    report = std::move(read);
    return true;
}
