/*
 * Entry point for reading a workbook, plus shared helpers for cells and cell references. ler opens
 * the file only to look at its first bytes, then hands the path to the .xlsx or the .xls reader. A
 * file that cannot be opened, or that matches neither signature, comes back as a Planilha with
 * only erro set. The helpers convert between 0-based positions and Excel's letter-and-number cell
 * names, and format cell values as text with Brazilian Portuguese conventions.
 */
#include "system/planilhas/Planilha.h"

#include "system/planilhas/PlanilhaXls.h"
#include "system/planilhas/PlanilhaXlsx.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include <cmath>

// Default limits: CelulasPadrao cells, no progress window, and the default memory and time for the
// .xls reader.
Planilha Planilha::ler(const QString &caminho)
{
    return ler(caminho, Limites());
}

Planilha Planilha::ler(const QString &caminho, const Limites &limites)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        Planilha falha;
        falha.erro = QStringLiteral("Não foi possível abrir o arquivo %1.").arg(caminho);
        return falha;
    }
    // Eight bytes cover both signatures tested below; a shorter file simply matches neither and
    // gets the "not a spreadsheet" message.
    const QByteArray inicio = arquivo.read(8);
    arquivo.close();
    if (inicio.startsWith("PK\x03\x04"))
        return PlanilhaXlsx::ler(caminho, limites);
    if (inicio == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return PlanilhaXls::ler(caminho, limites);
    Planilha falha;
    falha.erro = QStringLiteral("O arquivo %1 não é uma planilha do Excel (.xls ou .xlsx).")
                     .arg(QFileInfo(caminho).fileName());
    return falha;
}

QString Planilha::mensagemCelulas(qint64 limite)
{
    return QStringLiteral("A planilha tem mais de %1 células; divida o arquivo.").arg(numero(limite));
}

QString Planilha::numero(qint64 valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor);
}

QString Planilha::texto(const QVariant &celula)
{
    switch (celula.typeId()) {
    case QMetaType::Bool:
        return celula.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return celula.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime momento = celula.toDateTime();
        // A date-time at exactly 00:00 is shown as a date alone. 05/03/2024 00:00 gives
        // "05/03/2024", while 05/03/2024 00:00:01 keeps its time.
        if (momento.time() == QTime(0, 0))
            return momento.date().toString(QStringLiteral("dd/MM/yyyy"));
        return momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QTime:
        return celula.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double: {
        const double numero = celula.toDouble();
        // Finite whole values below 10^15 in magnitude print as integers, so 3.0 gives "3" and the
        // qint64 conversion stays in range. Anything else uses 15 significant digits with a
        // decimal comma: 2.5 gives "2,5".
        if (std::isfinite(numero) && numero == std::floor(numero) && std::fabs(numero) < 1e15)
            return QString::number(qint64(numero));
        return QString::number(numero, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    default:
        return celula.toString();
    }
}

QString Planilha::nomeCelula(int linha, int coluna)
{
    QString letras;
    // Works in base 26 without a zero digit, so c counts from 1 and A..Z stand for 1..26. For
    // coluna 27, c = 28 yields 'B', then c = 27 / 26 = 1 yields 'A', giving "AB".
    for (int c = coluna + 1; c > 0; c = (c - 1) / 26)
        letras.prepend(QChar(u'A' + (c - 1) % 26));
    return letras + QString::number(linha + 1);
}

int Planilha::colunaDaReferencia(QStringView referencia)
{
    int coluna = 0;
    int letras = 0;
    for (QChar c : referencia) {
        // Letters are read in any case up to the first non-letter, so "b7" and "B7" both give 1.
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        // Uses the same numbering as nomeCelula: "AB" gives 1 × 26 + 2 = 28, returned as 27.
        coluna = coluna * 26 + (u - u'A' + 1);
        // Beyond Excel's last column (XFD): taken as a column too far.
        if (++letras > 3)
            return MaximoColunas;
    }
    // A reference that is empty or starts with a non-letter gives -1.
    return letras == 0 ? -1 : coluna - 1;
}
