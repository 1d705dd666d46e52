#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Who and where an error happened, for the header line of a log entry.
struct CabecalhoLog
{
    QString modulo;
    QString formulario;
    QString versao;
    QString computador;
    QString usuario;
};

// The daily error log: "log/log_yyyymmdd.txt" in the first folder that can be
// written, Windows-1252 text with CR LF line ends, entries only appended.
class LogErros
{
public:
    // Folders tried in order; the first is the one beside the executable, the
    // others take the entry when it cannot be written there.
    explicit LogErros(QStringList pastasBase);

    // Appends one entry; returns the file written, or empty when no folder
    // could take it (the entry then goes to the standard error stream).
    QString Gravar(const CabecalhoLog &cabecalho, const QStringList &linhasErro) const;

    // The text of one entry, as written.
    static QByteArray MontarEntrada(
        const CabecalhoLog &cabecalho, const QStringList &linhasErro, const QDateTime &momento);

    // A per-user folder for when the program's folder cannot be written.
    static QString PastaAlternativa();

private:
    QStringList m_pastasBase;
};
