#include "relationship/exportacao/PlanilhaExportacao.h"

#include "data/Dataset.h"
#include "relationship/exportacao/CsvExportacao.h"
#include "system/planilhas/EscritaXlsx.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace {

// A dataset value as the workbook holds it: numbers, dates and booleans as
// such, a date-time at midnight as a date, anything else as text.
QVariant celula(const QVariant &valor)
{
    switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QDate:
    case QMetaType::Bool:
        return valor;
    case QMetaType::QDateTime: {
        const QDateTime m = valor.toDateTime();
        return m.time() == QTime(0, 0) ? QVariant(m.date()) : QVariant(m);
    }
    default:
        return valor.toString();
    }
}

} // namespace

// Written with EscritaXlsx (QuaZip): the program reads workbooks with QuaZip
// too, and libxlsxwriter's own copy of minizip's functions cannot live in
// the same process.
bool PlanilhaExportacao::Gravar(const Dataset &dados, const QString &arquivo, const QString &folha, QString *erro)
{
    EscritaXlsx::Formato formato;
    formato.folha = folha;
    formato.titulosEmNegrito = true;
    QVector<Planilha::Linha> linhas;
    linhas.reserve(dados.recordCount() + 1);
    Planilha::Linha titulos;
    for (int c = 0; c < dados.fieldCount(); ++c) {
        titulos.append(dados.column(c).name);
        formato.larguras.append(int(dados.column(c).name.size()));
    }
    linhas.append(titulos);
    for (int r = 0; r < dados.recordCount(); ++r) {
        Planilha::Linha linha;
        linha.reserve(dados.fieldCount());
        for (int c = 0; c < dados.fieldCount(); ++c) {
            const QVariant valor = dados.valueAt(r, c);
            linha.append(celula(valor));
            const int largura = valor.typeId() == QMetaType::QDate ? 10 : int(CsvExportacao::Valor(valor).size());
            formato.larguras[c] = std::max(formato.larguras[c], largura);
        }
        linhas.append(linha);
    }
    for (int &largura : formato.larguras)
        largura = std::min(largura + 2, 80);
    if (EscritaXlsx::escrever(QFileInfo(arquivo).absoluteFilePath(), linhas, formato))
        return true;
    if (erro)
        *erro = QStringLiteral("não foi possível criar a pasta de trabalho");
    return false;
}
