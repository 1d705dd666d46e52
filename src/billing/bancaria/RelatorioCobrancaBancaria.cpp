/*
 * Builds the two collection reports on one Report: a Titulos table pipeline whose columns are
 * named C0, C1 and so on, an Empresa pipeline holding the company name, and a Resumo pipeline
 * holding the summary text. Each constructor fills the table, the summary and the company name,
 * then sets a landscape list layout from Lista and hands the report the addresses of the three
 * pipelines, so they are members that live as long as the report does. The number of headings
 * given to Lista must equal the count given to NomesColunas, because Lista binds heading i to
 * field C<i>.
 */
#include "billing/bancaria/RelatorioCobrancaBancaria.h"

#include "data/Connection.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "report/PecasRelatorio.h"

#include <QFileInfo>

using namespace PecasRelatorio;

namespace {

using A = ReportItem::Align;

// An invalid or null date prints as an empty cell rather than as a placeholder date.
QString Dia(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString Reais(Money valor)
{
    return valor.toDisplayString(2);
}

// The labels the return report prints for each group, both in the Situação column and in the
// totals; a value outside the five cases gives an empty label.
QString Grupo(RetornoBancario::Grupo g)
{
    using G = RetornoBancario::Grupo;
    switch (g) {
    case G::Pago:
        return QStringLiteral("Pago");
    case G::Registrado:
        return QStringLiteral("Registrado");
    case G::Recusado:
        return QStringLiteral("Recusado/baixado");
    case G::Outro:
        return QStringLiteral("Outra ocorrência");
    case G::Pendente:
        return QStringLiteral("Não baixado");
    }
    return {};
}

// A list with its headings and the summary text below it.
ReportTemplate Lista(const QString &titulo, const std::vector<std::pair<int, QString>> &cabecalhos)
{
    ReportTemplate t;
    t.page.orientation = ReportPage::Orientation::Landscape;
    t.pipeline = QStringLiteral("Titulos");
    std::vector<std::pair<int, QString>> titulos;
    std::vector<std::pair<int, QString>> campos;
    // Each heading yields a quoted title in the page frame and a detail field "[C<i>]" of the same
    // width; six headings give the fields [C0] to [C5].
    for (int i = 0; i < int(cabecalhos.size()); ++i) {
        titulos.push_back({ cabecalhos[i].first, citado(cabecalhos[i].second) });
        campos.push_back({ cabecalhos[i].first, QStringLiteral("[C%1]").arg(i) });
    }
    moldura(t, titulo, colunas(0, titulos, true), 50);
    t.detail = linhaQueCresce(45, colunas(0, campos, false));
    // The summary is one growing text block across the printable width, fed from Resumo.TX_RESUMO;
    // growToFit and printWhenEmpty are set below so that a summary of many lines takes the height
    // it needs.
    t.summary = ReportBand::make(
        120, { queCresce(texto(0, 40, t.page.printableWidth(), QStringLiteral("[Resumo.TX_RESUMO]"), 9, true)) });
    t.summary->growToFit = true;
    t.summary->printWhenEmpty = true;
    return t;
}

// Column names C0 to C<quantas-1>, matching the fields that Lista binds.
QStringList NomesColunas(int quantas)
{
    QStringList nomes;
    for (int i = 0; i < quantas; ++i)
        nomes << QStringLiteral("C%1").arg(i);
    return nomes;
}

} // namespace

RelatorioCobrancaBancaria::RelatorioCobrancaBancaria(
    Connection &conexao, const RemessaBancaria::Lote &lote, const RemessaBancaria::ArquivoEscrito &arquivo)
    : m_linhas(QStringLiteral("Titulos"), NomesColunas(6))
    , m_empresa(QStringLiteral("Empresa"))
    , m_resumo(QStringLiteral("Resumo"))
    , m_relatorio(NomeRemessa)
{
    Empresa(conexao);
    // Only titles without an error are listed, the same ones Lote::quantidade and Lote::total
    // count, so the rows agree with the count and total in the summary.
    for (const RemessaBancaria::Titulo &t : lote.titulos)
        if (t.erro.isEmpty())
            m_linhas.append({ Dia(t.dados.vencimento), t.dados.seuNumero, t.dados.nossoNumero, t.cliente,
                NomeMovimento(t.dados.movimento), Reais(t.dados.valor) });
    // Three summary lines; when no file was written the path is empty and "(não gravado)" takes
    // the place of the file name.
    const QStringList resumo {
        QStringLiteral("Conta: %1").arg(lote.conta.descricao),
        QStringLiteral("Arquivo: %1   Número: %2")
            .arg(arquivo.caminho.isEmpty() ? QStringLiteral("(não gravado)") : QFileInfo(arquivo.caminho).fileName())
            .arg(arquivo.sequencia),
        QStringLiteral("Títulos: %1   Valor total: %2").arg(lote.quantidade()).arg(Reais(lote.total())),
    };
    m_resumo.setValue(QStringLiteral("TX_RESUMO"), resumo.join(QLatin1Char('\n')));
    m_relatorio.layout() = Lista(NomeRemessa,
        { { 220, QStringLiteral("Vencimento") }, { 300, QStringLiteral("Documento") },
            { 420, QStringLiteral("Nosso Número") }, { 900, QStringLiteral("Cliente") },
            { 350, QStringLiteral("Movimento") }, { 250, QStringLiteral("Valor") } });
    m_relatorio.addPipeline(&m_linhas);
    m_relatorio.addPipeline(&m_empresa);
    m_relatorio.addPipeline(&m_resumo);
}

RelatorioCobrancaBancaria::RelatorioCobrancaBancaria(
    Connection &conexao, const QVector<RetornoBancario::Resultado> &retornos)
    : m_linhas(QStringLiteral("Titulos"), NomesColunas(8))
    , m_empresa(QStringLiteral("Empresa"))
    , m_resumo(QStringLiteral("Resumo"))
    , m_relatorio(NomeRetorno)
{
    Empresa(conexao);
    using G = RetornoBancario::Grupo;
    QStringList resumo;
    for (const RetornoBancario::Resultado &r : retornos) {
        // Files appear in the order given. Within each file, five passes over its lines list them
        // group by group, Pago first and Pendente last, keeping the file's own order inside each
        // group. A paid value or tariff of zero prints as a blank cell.
        for (const G grupo : { G::Pago, G::Registrado, G::Recusado, G::Outro, G::Pendente })
            for (const RetornoBancario::Linha &l : r.linhas)
                if (l.grupo == grupo)
                    m_linhas.append({ Grupo(l.grupo), l.nossoNumero, l.cliente, l.ocorrencia, Reais(l.valorTitulo),
                        l.valorPago.isZero() ? QString() : Reais(l.valorPago),
                        l.tarifa.isZero() ? QString() : Reais(l.tarifa), l.motivo });
        // Each file's totals end with an empty line that separates them from the next file's; the
        // trimming below drops the final one.
        resumo << Totais(r) << QString();
    }
    m_resumo.setValue(QStringLiteral("TX_RESUMO"), resumo.join(QLatin1Char('\n')).trimmed());
    m_relatorio.layout() = Lista(NomeRetorno,
        { { 300, QStringLiteral("Situação") }, { 400, QStringLiteral("Nosso Número") },
            { 600, QStringLiteral("Cliente") }, { 120, QStringLiteral("Ocor.") }, { 230, QStringLiteral("Valor") },
            { 230, QStringLiteral("Pago") }, { 170, QStringLiteral("Tarifa") }, { 700, QStringLiteral("Motivo") } });
    m_relatorio.addPipeline(&m_linhas);
    m_relatorio.addPipeline(&m_empresa);
    m_relatorio.addPipeline(&m_resumo);
}

QStringList RelatorioCobrancaBancaria::Totais(const RetornoBancario::Resultado &r)
{
    // A file refused before or during processing contributes only its error text.
    if (!r.ok())
        return { r.erro };
    using G = RetornoBancario::Grupo;
    QStringList linhas { QStringLiteral("Arquivo %1 (banco %2, número %3, de %4)")
                             .arg(r.arquivo, r.banco)
                             .arg(r.sequencia)
                             .arg(Dia(r.geracao)) };
    // Only groups with at least one title get a line.
    for (const G grupo : { G::Pago, G::Registrado, G::Recusado, G::Outro, G::Pendente })
        if (r.quantidade(grupo) > 0)
            linhas << QStringLiteral("%1: %2 título(s), valor %3, pago %4")
                          .arg(Grupo(grupo))
                          .arg(r.quantidade(grupo))
                          .arg(Reais(r.valorTitulos(grupo)), Reais(r.valorPago(grupo)));
    // The totals agree only when both the line count and the sum of title values equal the
    // trailer's. For example, 3 lines totaling 300,00 against a trailer of 4 titles and 300,00
    // print "NÃO confere".
    const bool confere = int(r.linhas.size()) == r.quantidadeTrailer && r.valorTitulos() == r.valorTrailer;
    linhas << QStringLiteral("Total: %1 título(s), valor %2; trailer do arquivo: %3 título(s), valor %4 (%5)")
                  .arg(r.linhas.size())
                  .arg(Reais(r.valorTitulos()))
                  .arg(r.quantidadeTrailer)
                  .arg(Reais(r.valorTrailer), confere ? QStringLiteral("confere") : QStringLiteral("NÃO confere"));
    return linhas;
}

void RelatorioCobrancaBancaria::Empresa(Connection &conexao)
{
    // The name comes from the first row of SIS_EMPRESA; with no row, the empty result gives an
    // empty name.
    m_empresa.setValue(QStringLiteral("TX_NOME"),
        conexao.selectRow(QStringLiteral("SELECT TX_NOME FROM SIS_EMPRESA ROWS 1")).value(0).toString());
}

void RelatorioCobrancaBancaria::Visualizar(QWidget *pai)
{
    MostrarRelatorio(m_relatorio, pai);
}

QString RelatorioCobrancaBancaria::NomeMovimento(Cnab::Movimento m)
{
    switch (m) {
    case Cnab::Movimento::Entrada:
        return QStringLiteral("Entrada");
    case Cnab::Movimento::Baixa:
        return QStringLiteral("Pedido de baixa");
    case Cnab::Movimento::AlteracaoVencimento:
        return QStringLiteral("Novo vencimento");
    case Cnab::Movimento::AlteracaoValor:
        return QStringLiteral("Novo valor");
    }
    return {};
}
