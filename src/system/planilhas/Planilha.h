#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class Progress;

// The first sheet of an Excel workbook (".xls" or ".xlsx", told apart by
// the file's content, not its name), row by row. A cell holds nothing (an
// empty cell), a QString, a double, a bool, a QDate, a QDateTime or a QTime;
// rows are as long as their last filled cell, and rows with no cell at all
// are left out. A file that cannot be read, or a cell that cannot be taken,
// stops the reading: erro says why and where (the cell, as "B7"), and the
// rows read before stay. What a reading builds is bounded (Limites): a
// file beyond them is refused with its own message, never read whole.
struct Planilha
{
    using Linha = QVector<QVariant>;
    QVector<Linha> linhas;
    QString erro;
    // The user stopped the reading ("Cancelar" in the progress window).
    bool cancelada = false;

    bool ok() const { return erro.isEmpty(); }

    // The cells a reading builds unless the installation says otherwise
    // ("Sistema"/"MaximoCelulasPlanilha" in sistema.ini).
    static constexpr qint64 CelulasPadrao = 2000000;
    struct Limites
    {
        // Cell positions of all rows together (the empty ones before a
        // row's last cell count too), and as many shared texts.
        qint64 celulas = CelulasPadrao;
        // Shows the reading of a large file, with "Cancelar"; none: no window.
        Progress *progresso = nullptr;
        // The process that reads an .xls: its address space and processor time.
        qint64 memoriaLeitorXls = qint64(512) * 1024 * 1024;
        int segundosLeitorXls = 60;
    };

    static Planilha ler(const QString &caminho);
    static Planilha ler(const QString &caminho, const Limites &limites);
    // "A planilha tem mais de N células; divida o arquivo."
    static QString mensagemCelulas(qint64 limite);
    // A count as the program shows it ("2.000.000").
    static QString numero(qint64 valor);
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
