/*
 * Reads a workbook through libfreexl. The file is opened, its first sheet selected and measured,
 * then every cell is fetched in row and column order and turned into a QVariant by valorDaCelula.
 * Dates come as texts and are parsed. A date that does not parse, or a cell the library cannot
 * give, stops the reading with a message naming the cell.
 */
#include "system/PlanilhaXls.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include <freexl.h>

namespace {

QVariant valorDaCelula(const FreeXL_CellValue &celula)
{
    switch (celula.type) {
    case FREEXL_CELL_INT:
        // Whole numbers become doubles too, so every number reaches callers as one type.
        return double(celula.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return celula.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(celula.value.text_value);
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromLatin1(celula.value.text_value), Qt::ISODate);
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(celula.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromLatin1(celula.value.text_value), QStringLiteral("HH:mm:ss"));
    default:
        // Empty cells and any type not listed come back invalid, and the reader skips them.
        return {};
    }
}

// A date, date-time or time the library gave as a text that does not read.
bool valorValido(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::QDate: return valor.toDate().isValid();
    case QMetaType::QDateTime: return valor.toDateTime().isValid();
    case QMetaType::QTime: return valor.toTime().isValid();
    default: return true;
    }
}

} // namespace

Planilha PlanilhaXls::ler(const QString &caminho)
{
    Planilha planilha;
    const void *arquivo = nullptr;
    const QByteArray nome = QFile::encodeName(caminho);
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    if (freexl_open(nome.constData(), &arquivo) != FREEXL_OK || freexl_select_active_worksheet(arquivo, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(arquivo, &linhas, &colunas) != FREEXL_OK) {
        // The file may have opened before a later step failed, so it is closed here to keep the
        // handle from being left open.
        if (arquivo)
            freexl_close(arquivo);
        planilha.erro = QStringLiteral("A planilha está danificada ou num formato que o programa não lê.");
        return planilha;
    }
    for (unsigned int l = 0; l < linhas && planilha.ok(); ++l) {
        Planilha::Linha linha;
        for (unsigned short c = 0; c < colunas; ++c) {
            FreeXL_CellValue celula;
            if (freexl_get_cell_value(arquivo, l, c, &celula) != FREEXL_OK) {
                planilha.erro = QStringLiteral("Célula %1: o valor não pôde ser lido.").arg(Planilha::nomeCelula(int(l), c));
                break;
            }
            const QVariant valor = valorDaCelula(celula);
            if (!valor.isValid())
                continue;
            if (!valorValido(valor)) {
                planilha.erro = QStringLiteral("Célula %1: \"%2\" não é uma data válida.")
                                    .arg(Planilha::nomeCelula(int(l), c), QString::fromUtf8(celula.value.text_value));
                break;
            }
            // The row grows only up to the filled cell. Empty cells before it stay as invalid
            // QVariants, and trailing empty cells add nothing; for example, filled A and C give a
            // row of length 3.
            linha.resize(c + 1);
            linha[c] = valor;
        }
        // A row cut short by an error is dropped, so only complete rows remain.
        if (!linha.isEmpty() && planilha.ok())
            planilha.linhas.append(std::move(linha));
    }
    freexl_close(arquivo);
    return planilha;
}
