/*
 * Turns a dataset into delimited text. Each value is formatted as text, quoted when it needs to
 * be, and the heading and rows are joined with CR LF and encoded. The bytes are then written
 * atomically through QSaveFile.
 */
#include "relationship/exportacao/CsvExportacao.h"

#include "data/Dataset.h"
#include "data/Formats.h"
#include "data/Windows1252.h"

#include <QSaveFile>

QString CsvExportacao::Valor(const QVariant &valor)
{
    // A null of any type becomes an empty field.
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return Formats::date(valor.toDate());
    case QMetaType::QDateTime: {
        const QDateTime momento = valor.toDateTime();
        // A date-time at exactly midnight is written as a plain date.
        return momento.time() == QTime(0, 0) ? Formats::date(momento.date()) : Formats::dateTime(momento);
    }
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
        // Two decimals with a comma and no grouping: 1234.5 becomes 1234,50.
        return QString::number(valor.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return valor.toString();
    }
}

QString CsvExportacao::Campo(const QString &valor, QChar separador)
{
    // Carriage returns are tested as well as line feeds, so either kind of break quotes the field.
    const bool citar = valor.contains(separador) || valor.contains(QLatin1Char('"'))
        || valor.contains(QLatin1Char('\n')) || valor.contains(QLatin1Char('\r'));
    if (!citar)
        return valor;
    QString citado = valor;
    // Example: He said "hi" becomes "He said ""hi""" once wrapped.
    citado.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + citado + QLatin1Char('"');
}

QByteArray CsvExportacao::Texto(const Dataset &dados, QChar separador, Codificacao codificacao)
{
    QString texto;
    const auto linha = [&](const QStringList &campos) {
        QStringList citados;
        for (const QString &campo : campos)
            citados << Campo(campo, separador);
        texto += citados.join(separador) + QLatin1String("\r\n");
    };
    QStringList nomes;
    // Column names are quoted by the same rules as any other field.
    for (int c = 0; c < dados.fieldCount(); ++c)
        nomes << dados.column(c).name;
    linha(nomes);
    for (int r = 0; r < dados.recordCount(); ++r) {
        QStringList campos;
        for (int c = 0; c < dados.fieldCount(); ++c)
            campos << Valor(dados.valueAt(r, c));
        linha(campos);
    }
    if (codificacao == Codificacao::Utf8)
        return QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
    return Windows1252::encode(texto);
}

bool CsvExportacao::Gravar(
    const Dataset &dados, const QString &arquivo, QChar separador, QString *erro, Codificacao codificacao)
{
    QSaveFile saida(arquivo);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file untouched.
    if (saida.open(QIODevice::WriteOnly) && saida.write(Texto(dados, separador, codificacao)) >= 0 && saida.commit())
        return true;
    if (erro)
        *erro = saida.errorString();
    return false;
}
