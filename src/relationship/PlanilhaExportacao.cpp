/*
 * Writes a dataset to an xlsx file with libxlsxwriter. Row 0 holds the column names in bold, and
 * each record follows from row 1 with a cell type chosen by its value's type. Folha holds the
 * worksheet, the date and date-time formats and a running width per column. Those widths set the
 * column sizes before workbook_close writes the file, and close errors come back through erro.
 */
#include "relationship/PlanilhaExportacao.h"

#include "data/Dataset.h"
#include "relationship/CsvExportacao.h"

#include <QDateTime>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

namespace {

lxw_datetime momento(const QDateTime &m)
{
    // Seconds are kept whole; milliseconds are dropped.
    return {m.date().year(), m.date().month(), m.date().day(), m.time().hour(), m.time().minute(),
            double(m.time().second())};
}

struct Folha
{
    lxw_worksheet *planilha;
    lxw_format *data;
    lxw_format *dataHora;
    std::vector<int> larguras;

    void escrever(lxw_row_t linha, lxw_col_t coluna, const QVariant &valor)
    {
        // Width is counted from the text CsvExportacao::Valor makes, so the width of a cell
        // follows that text.
        int largura = CsvExportacao::Valor(valor).size();
        switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
        // A null value writes nothing, leaving the cell empty; only its text width is counted.
        case QMetaType::UnknownType:
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            worksheet_write_number(planilha, linha, coluna, valor.toDouble(), nullptr);
            break;
        case QMetaType::QDate: {
            // A date is written as that day at midnight with the date format. Its width is fixed
            // at 10, the length of "dd/mm/yyyy".
            lxw_datetime d = momento(valor.toDate().startOfDay());
            worksheet_write_datetime(planilha, linha, coluna, &d, data);
            largura = 10;
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime m = valor.toDateTime();
            lxw_datetime d = momento(m);
            // A date-time at exactly midnight uses the date-only format; any other time shows
            // hours, minutes and seconds.
            worksheet_write_datetime(planilha, linha, coluna, &d, m.time() == QTime(0, 0) ? data : dataHora);
            break;
        }
        case QMetaType::Bool:
            worksheet_write_boolean(planilha, linha, coluna, valor.toBool(), nullptr);
            break;
        default:
            // Any other type is written as UTF-8 text.
            worksheet_write_string(planilha, linha, coluna, valor.toString().toUtf8().constData(), nullptr);
        }
        // larguras has one entry per field, so coluna must be below fieldCount.
        larguras[coluna] = std::max(larguras[coluna], largura);
    }
};

} // namespace

bool PlanilhaExportacao::Gravar(const Dataset &dados, const QString &arquivo, const QString &folha, QString *erro)
{
    // The path is made absolute and passed as UTF-8.
    const QByteArray caminho = QFileInfo(arquivo).absoluteFilePath().toUtf8();
    lxw_workbook *livro = workbook_new(caminho.constData());
    if (!livro) {
        if (erro)
            *erro = QStringLiteral("não foi possível criar a pasta de trabalho");
        return false;
    }
    // Members are filled in declaration order: worksheet, date format, date-time format, then one
    // zero width per field.
    Folha f{workbook_add_worksheet(livro, folha.toUtf8().constData()), workbook_add_format(livro),
            workbook_add_format(livro), std::vector<int>(std::size_t(dados.fieldCount()), 0)};
    format_set_num_format(f.data, "dd/mm/yyyy");
    format_set_num_format(f.dataHora, "dd/mm/yyyy hh:mm:ss");
    lxw_format *cabecalho = workbook_add_format(livro);
    format_set_bold(cabecalho);
    for (int c = 0; c < dados.fieldCount(); ++c) {
        const QString nome = dados.column(c).name;
        worksheet_write_string(f.planilha, 0, lxw_col_t(c), nome.toUtf8().constData(), cabecalho);
        // The name's length seeds the width, so a column is never narrower than its heading.
        f.larguras[std::size_t(c)] = int(nome.size());
    }
    for (int r = 0; r < dados.recordCount(); ++r)
        for (int c = 0; c < dados.fieldCount(); ++c)
            f.escrever(lxw_row_t(r + 1), lxw_col_t(c), dados.valueAt(r, c));
    for (int c = 0; c < dados.fieldCount(); ++c)
        worksheet_set_column(f.planilha, lxw_col_t(c), lxw_col_t(c), std::min(f.larguras[std::size_t(c)] + 2, 80), nullptr);
    // The file is written here, so errors from any earlier write only surface in this result.
    const lxw_error resultado = workbook_close(livro);
    if (resultado == LXW_NO_ERROR)
        return true;
    if (erro)
        *erro = QString::fromUtf8(lxw_strerror(resultado));
    return false;
}
