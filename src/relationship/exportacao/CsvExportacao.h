#pragma once

#include <QByteArray>
#include <QString>

class Dataset;

// Delimited text of the rows of a dataset (RFC 4180): a heading line with
// the column names, one line per row ended by CR LF, a field quoted (its
// quotes doubled) when it holds the separator, a quote or a line break.
// Dates "dd/mm/yyyy", numbers with a decimal comma and no thousands
// separator; Windows-1252 text or UTF-8 (with its byte-order mark, so that
// spreadsheet programs recognise it).
class CsvExportacao
{
public:
    enum class Codificacao { Windows1252, Utf8 };

    static QByteArray Texto(const Dataset &dados, QChar separador, Codificacao codificacao = Codificacao::Windows1252);
    // False, with the system's reason in erro, when the file cannot be
    // written.
    static bool Gravar(const Dataset &dados, const QString &arquivo, QChar separador, QString *erro = nullptr,
        Codificacao codificacao = Codificacao::Windows1252);
    // One field, quoted when it must be.
    static QString Campo(const QString &valor, QChar separador);
    // The text of a value as both writers put it in text form.
    static QString Valor(const QVariant &valor);
};
