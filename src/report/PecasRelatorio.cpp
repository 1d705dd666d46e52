#include "report/PecasRelatorio.h"

namespace PecasRelatorio {

using A = ReportItem::Align;

ReportItem texto(int x, int y, int largura, const QString &expressao, double tamanho, bool negrito, A alinhamento)
{
    ReportItem item = ReportItem::makeText(x, y, largura, qRound(tamanho * 5), expressao, alinhamento);
    item.font.size = tamanho;
    item.font.bold = negrito;
    return item;
}

ReportItem rotulo(int x, int y, int largura, const char *texto_)
{
    return texto(x, y, largura, citado(texto_), 8, true);
}

std::vector<ReportItem> colunas(
    int y, const std::vector<std::pair<int, QString>> &colunas_, bool negrito, double tamanho)
{
    std::vector<ReportItem> itens;
    int x = 0;
    for (const auto &[largura, expressao] : colunas_) {
        itens.push_back(texto(x, y, largura - 10, expressao, tamanho, negrito));
        x += largura;
    }
    return itens;
}

ReportBand linhaQueCresce(int altura, std::vector<ReportItem> itens)
{
    for (ReportItem &item : itens)
        if (item.kind == ReportItem::Kind::Text)
            item.wordWrap = item.growToFit = true;
    ReportBand faixa = ReportBand::make(altura, std::move(itens));
    faixa.growToFit = true;
    return faixa;
}

QString citado(const QString &texto_)
{
    QString dentro = texto_;
    return QLatin1Char('\'') + dentro.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString citado(const char *texto_)
{
    return citado(QString::fromUtf8(texto_));
}

void moldura(ReportTemplate &t, const QString &titulo, std::vector<ReportItem> cabecalhos, int alturaCabecalhos)
{
    const int largura = t.page.printableWidth();
    std::vector<ReportItem> topo { texto(0, 0, largura, QStringLiteral("[Empresa.TX_NOME]"), 12, true),
        texto(0, 80, largura, citado(titulo), 12, true, A::Center) };
    for (ReportItem &item : cabecalhos) {
        item.y += 160;
        topo.push_back(item);
    }
    topo.push_back(ReportItem::makeLine(0, 160 + alturaCabecalhos, largura));
    t.pageHeader = ReportBand::make(170 + alturaCabecalhos, topo);
    t.pageHeader->printWhenEmpty = true;
    t.pageFooter = ReportBand::make(70,
        { ReportItem::makeLine(0, 5, largura),
            texto(0, 20, 1000, QStringLiteral("Format([PrintDate], 'dd/mm/yyyy')"), 8),
            texto(largura - 1000, 20, 1000, QStringLiteral("'Página ' + [Page] + ' de ' + [PageCount]"), 8, false,
                A::Right) });
    t.pageFooter->printWhenEmpty = true;
}

namespace {

bool expressao(const QString &texto_)
{
    return texto_.contains(QLatin1Char('[')) || texto_.contains(QLatin1Char('\''));
}

// `pessoa` for a person ('F' in the column `tipo`), else `empresa`.
QString porTipo(const char *tipo, const QString &pessoa, const QString &empresa)
{
    return QStringLiteral("IfEqual([%1], 'F', %2, %3)").arg(QLatin1String(tipo), pessoa, empresa);
}

} // namespace

CampoBloco documento(const char *tipo, int x, int linha, int largura)
{
    return { x, linha, largura, porTipo(tipo, citado("CPF"), citado("CNPJ")),
        porTipo(tipo, QStringLiteral("[TX_CPF]"), QStringLiteral("[TX_CNPJ]")) };
}

CampoBloco inscricao(const char *tipo, int x, int linha, int largura)
{
    return { x, linha, largura, porTipo(tipo, citado("RG"), citado("Inscrição Estadual")),
        porTipo(tipo, QStringLiteral("[TX_CI]"), QStringLiteral("[TX_IE]")) };
}

ReportBand bloco(const ReportTemplate &t, const std::vector<CampoBloco> &campos)
{
    std::vector<ReportItem> itens;
    int linhas = 0;
    for (const CampoBloco &c : campos) {
        const int y = 20 + c.linha * 90;
        ReportItem legenda
            = texto(c.x + 20, y, c.largura - 40, expressao(c.rotulo) ? c.rotulo : citado(c.rotulo), 8, true);
        itens.push_back(legenda);
        ReportItem valor = texto(
            c.x + 20, y + 40, c.largura - 40, expressao(c.campo) ? c.campo : QStringLiteral("[%1]").arg(c.campo));
        valor.wordWrap = valor.growToFit = true; // a long value takes more lines, the rows below move down
        itens.push_back(valor);
        linhas = std::max(linhas, c.linha + 1);
    }
    ReportItem caixa = ReportItem::makeLine(0, 10, t.page.printableWidth(), linhas * 90 + 20);
    caixa.kind = ReportItem::Kind::Box;
    caixa.stretchWithBand = true;
    itens.push_back(caixa);
    ReportBand faixa = ReportBand::make(linhas * 90 + 60, itens);
    faixa.growToFit = true;
    return faixa;
}

ReportSubDetail contatos()
{
    ReportSubDetail contatos;
    contatos.pipeline = QStringLiteral("Contatos");
    contatos.header = ReportBand::make(110, { texto(0, 20, 600, citado("Contatos"), 10, true) });
    for (ReportItem &item : colunas(70,
             { { 650, citado("Nome") }, { 400, citado("Telefone") }, { 400, citado("Celular") },
                 { 450, citado("Setor / Cargo") } },
             true))
        contatos.header->items.push_back(item);
    contatos.detail = linhaQueCresce(45,
        colunas(0,
            { { 650, QStringLiteral("[TX_NOME]") }, { 400, QStringLiteral("[TX_COMERCIAL]") },
                { 400, QStringLiteral("[TX_CELULAR]") }, { 450, QStringLiteral("[TX_SETOR]") } },
            false));
    return contatos;
}

ReportSubDetail historico(const ReportTemplate &t)
{
    const int largura = t.page.printableWidth();
    ReportSubDetail historico;
    historico.pipeline = QStringLiteral("Historico");
    historico.header = ReportBand::make(110, { texto(0, 20, 600, citado("Histórico"), 10, true) });
    const std::vector<std::pair<int, QString>> cabecalhos = { { 250, citado("Data") }, { 450, citado("Ação") },
        { 450, citado("Atendente") }, { 350, citado("Contato") }, { 400, citado("Situação") } };
    for (ReportItem &item : colunas(70, cabecalhos, true))
        historico.header->items.push_back(item);
    std::vector<ReportItem> linha = colunas(0,
        { { 250, QStringLiteral("Format([DT_HISTORICO], 'dd/mm/yyyy')") }, { 450, QStringLiteral("[TX_ACAO]") },
            { 450, QStringLiteral("[TX_ATENDENTE]") }, { 350, QStringLiteral("[TX_CONTATO]") },
            { 400, QStringLiteral("[TX_SITUACAO]") } },
        false);
    for (ReportItem &item : linha)
        item.wordWrap = item.growToFit = true; // the remarks below move down with a long value
    ReportItem observacoes = texto(250, 45, largura - 250, QStringLiteral("[TL_OBSERVACOES]"), 8);
    observacoes.wordWrap = true;
    observacoes.growToFit = true;
    linha.push_back(observacoes);
    historico.detail = ReportBand::make(95, linha);
    historico.detail.growToFit = true;
    return historico;
}

} // namespace PecasRelatorio
