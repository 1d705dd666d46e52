#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// The first sheet of an Excel workbook (".xls" or ".xlsx", told apart by
// the file's content, not its name), row by row. A cell holds nothing (an
// empty cell), a QString, a double, a bool, a QDate, a QDateTime or a QTime;
// rows are as long as their last filled cell, and rows with no cell at all
// are left out. A file that cannot be read, or a cell that cannot be taken,
// stops the reading: erro says why and where (the cell, as "B7"), and the
// rows read before stay.
struct Planilha
{
    using Linha = QVector<QVariant>;
    QVector<Linha> linhas;
    QString erro;

    bool ok() const { return erro.isEmpty(); }

    static Planilha ler(const QString &caminho);
    // A cell as text in the program's formats: dates "dd/mm/yyyy", times
    // "hh:mm:ss", whole numbers without decimals, others with a decimal
    // comma, booleans "True"/"False".
    static QString texto(const QVariant &celula);
    // The name of a cell from its 0-based row and column ("A1" for 0, 0).
    static QString nomeCelula(int linha, int coluna);
    // The 0-based column of a reference ("B7" gives 1); -1 when it has none;
    // MaximoColunas or more when it is beyond Excel's last.
    static int colunaDaReferencia(QStringView referencia);

    // Excel's columns and rows.
    static constexpr int MaximoColunas = 16384;
    static constexpr int MaximoLinhas = 1048576;
};
