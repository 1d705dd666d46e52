/*
 * Drives one export. It asks the prompter for a file name, runs the statement built by the
 * Montagem callback in a read-only dataset, hands the rows to the workbook or CSV writer and
 * reports the outcome. The connection, default file name, sheet name and callback are fixed at
 * construction, so one object serves every export type and format of its window.
 */
#include "relationship/exportacao/Exportacao.h"

#include "data/Dataset.h"
#include "framework/CursorOcupado.h"
#include "framework/services/Services.h"
#include "relationship/exportacao/CsvExportacao.h"
#include "relationship/exportacao/PlanilhaExportacao.h"

#include <QDir>

Exportacao::Exportacao(Connection &banco, const QString &nomePadrao, const QString &folha, Montagem montar)
    : m_banco(banco)
    , m_nomePadrao(nomePadrao)
    , m_folha(folha)
    , m_montar(std::move(montar))
{
}

QString Exportacao::Extensao(Formato formato)
{
    return formato == Formato::Excel ? QStringLiteral("xlsx") : QStringLiteral("csv");
}

QString Exportacao::FiltroArquivos(Formato formato)
{
    return formato == Formato::Excel ? QStringLiteral("Pasta de Trabalho do Excel (*.xlsx)|*.xlsx")
                                     : QStringLiteral("Arquivo CSV (*.csv)|*.csv");
}

QString Exportacao::MensagemConcluida(int linhas, const QString &arquivo)
{
    return QStringLiteral("%1 registro(s) exportado(s) para o arquivo %2.")
        .arg(linhas)
        .arg(QDir::toNativeSeparators(arquivo));
}

QString Exportacao::MensagemFalha(const QString &arquivo, const QString &motivo)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1.\n%2").arg(QDir::toNativeSeparators(arquivo), motivo);
}

bool Exportacao::Exportar(ConsultaExportacao::Tipo tipo, Formato formato)
{
    const QString arquivo
        = Services::prompter().saveFile(TituloArquivo, FiltroArquivos(formato), Extensao(formato), m_nomePadrao);
    // An empty name means the dialog was cancelled, so nothing is run or shown.
    if (arquivo.isEmpty())
        return false;
    QString erro;
    int linhas = -1;
    {
        // The busy cursor lives only in this block, so it is restored before any message appears.
        CursorOcupado ocupado;
        linhas = Gravar(tipo, formato, arquivo, &erro);
    }
    if (linhas < 0) {
        // An empty reason means the error was already shown by the connection, so no second
        // message appears.
        if (!erro.isEmpty())
            Services::prompter().message(MessageType::Error, MensagemFalha(arquivo, erro));
        return false;
    }
    Services::prompter().message(MessageType::Information, MensagemConcluida(linhas, arquivo));
    return true;
}

// A statement the database refuses has already been told by the
// connection's error handler: erro stays empty then.
int Exportacao::Gravar(ConsultaExportacao::Tipo tipo, Formato formato, const QString &arquivo, QString *erro)
{
    Dataset consulta(&m_banco);
    consulta.setReadOnly(true);
    // The callback may put parameter values into consulta, so the statement is set on the same
    // dataset it was given.
    consulta.setSql(m_montar(tipo, consulta));
    if (!consulta.open())
        return -1;
    // Excel goes to the workbook writer; otherwise CsvVirgula writes commas and CsvPontoVirgula
    // semicolons.
    const bool gravado = formato == Formato::Excel
        ? PlanilhaExportacao::Gravar(consulta, arquivo, m_folha, erro)
        : CsvExportacao::Gravar(
            consulta, arquivo, formato == Formato::CsvVirgula ? QLatin1Char(',') : QLatin1Char(';'), erro);
    // The count is read before close and returned even when it is zero; only a failed open or
    // write gives -1.
    const int linhas = consulta.recordCount();
    consulta.close();
    return gravado ? linhas : -1;
}
