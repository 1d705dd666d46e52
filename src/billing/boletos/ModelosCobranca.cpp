/*
 * Builds the "Cobranca" report templates. Each one sets a page and margins and then a band of
 * positioned items, whose expressions read row columns as [COLUNA] and company columns as
 * [Empresa.COLUNA]. Boleto and Carne share two builders: cabecalhoBanco draws the bank header, and
 * corpoBoleto draws the slip body and returns its bottom so the caller stacks the next items under
 * it. A Medidas value sets the row heights, so the same body fits an A4 portrait slip and a
 * narrower landscape carnê. Comprovante works differently: it is a list with page header, footer
 * and a detail band that grows.
 */
#include "billing/boletos/ModelosCobranca.h"

#include "report/PecasRelatorio.h"

#include <cstring>

using namespace PecasRelatorio;
using A = ReportItem::Align;

namespace {

// Must match the table name built in ImpressaoCobranca, or the expressions find no data.
const QString Pipeline = QStringLiteral("Cobranca");
// Heights of the rows of a slip's body.
struct Medidas
{
    int local = 100; // "Local de Pagamento", two lines
    int linha = 80; // the rows of dates and codes
    int beneficiario = 90;
    // Five of these rows make the height of the instructions box.
    int valores = 68; // each of the five value rows beside the instructions
    int pagador = 150;
    // With pix set, the instructions box gives 280 of its width to the Pix.
    bool pix = false; // the instructions box keeps its right end for the Pix
};

// The space to leave clear on each side of the barcode (a tenth of a
// millimetre per hundredth of the narrow bar's millimetres: ten narrow
// bars), and a little more.
int zonaDeSilencio(const ReportItem &codigo)
{
    // Example: a narrowBar of 0.33 gives qRound(33) + 10 = 43.
    return qRound(codigo.narrowBar * 100) + 10;
}

// Bank logo and name, the bank's code between rules and, on the right,
// the text given (the digitable line or the part's title). 90 high.
void cabecalhoBanco(Itens &itens, int x0, int y, int largura, const QString &direita, double tamanhoDireita = 10)
{
    itens.push_back(imagem(x0, y + 5, 140, 80, QStringLiteral("[BL_LOGO]")));
    // Long names ("Caixa Econômica Federal") take a second line.
    ReportItem banco = textoFixo(x0 + 150, y + 12, 320, QStringLiteral("[TX_BANCO]"), 8, true);
    banco.height = 75;
    banco.wordWrap = true;
    itens.push_back(banco);
    itens.push_back(vertical(x0 + 480, y + 20, 70));
    itens.push_back(textoFixo(x0 + 485, y + 30, 190, QStringLiteral("[CD_BANCO]"), 13, true, A::Center));
    itens.push_back(vertical(x0 + 680, y + 20, 70));
    // The right text fills from x0 + 690 to the given width, so the width must exceed 690.
    itens.push_back(textoFixo(x0 + 690, y + 40, largura - 690, direita, tamanhoDireita, true, A::Right));
    itens.push_back(linha(x0, y + 90, largura));
}

// The fields both slip parts carry; returns the bottom.
int corpoBoleto(Itens &itens, int x0, int y, int largura, const Medidas &m)
{
    // The right column is fixed at 500 wide and the left takes the rest. A width of 1900 puts the
    // left column's edge, xd, at x0 + 1400.
    const int direita = 500;
    const int esquerda = largura - direita;
    const int xd = x0 + esquerda;
    auto parte = [&](double fracao) { return int(esquerda * fracao); };

    // The bank's two lines of the place of payment, one under the other.
    campo(itens, x0, y, esquerda, m.local, QStringLiteral("Local de Pagamento"), {});
    // With the default height of 100 each line gets 35, so the two lines sit at y + 28 and y + 63.
    const int linhaLocal = (m.local - 30) / 2;
    itens.push_back(textoFixo(x0 + 10, y + 28, esquerda - 20, QStringLiteral("[TX_LOCALPAGAMENTO_1]"), 6.5, true));
    itens.push_back(
        textoFixo(x0 + 10, y + 28 + linhaLocal, esquerda - 20, QStringLiteral("[TX_LOCALPAGAMENTO_2]"), 6.5, true));
    campo(itens, xd, y, direita, m.local, QStringLiteral("Vencimento"), QStringLiteral("[TX_VENCIMENTO]"), A::Right);
    y += m.local;

    itens.push_back(caixa(x0, y, esquerda, m.beneficiario));
    itens.push_back(legenda(x0 + 10, y + 5, esquerda - 20, QStringLiteral("Beneficiário")));
    // Name and CNPJ of a company of 60 letters.
    itens.push_back(textoFixo(x0 + 10, y + 30, esquerda - 20, QStringLiteral("[TX_BENEFICIARIO_LINHA]"), 6.5, true));
    // Under it, clear of the box's bottom line.
    itens.push_back(textoFixo(x0 + 10, y + 58, esquerda - 20, QStringLiteral("[TX_BENEFICIARIO_ENDERECO]"), 6.5));
    campo(itens, xd, y, direita, m.beneficiario, QStringLiteral("Agência / Código do Beneficiário"),
        QStringLiteral("[TX_AGENCIA_CODIGO]"), A::Right);
    y += m.beneficiario;

    int x = x0;
    // celula moves x along the row, and the last field of each row takes what is left up to the
    // left column's edge. With esquerda 1400 the cells are 252, 364, 196 and 140 wide, leaving
    // 448.
    const auto celula = [&](double fracao, const QString &titulo, const QString &valor_) {
        const int w = parte(fracao);
        campo(itens, x, y, w, m.linha, titulo, valor_);
        x += w;
    };
    celula(0.18, QStringLiteral("Data do Documento"), data("DT_EMISSAO"));
    celula(0.26, QStringLiteral("Nº do Documento"), QStringLiteral("[CD_CREDITO]"));
    celula(0.14, QStringLiteral("Espécie Doc."), citado(QStringLiteral("DM")));
    celula(0.10, QStringLiteral("Aceite"), citado(QStringLiteral("N")));
    campo(itens, x, y, x0 + esquerda - x, m.linha, QStringLiteral("Data do Processamento"), data("DT_EMISSAO"));
    campo(
        itens, xd, y, direita, m.linha, QStringLiteral("Nosso Número"), QStringLiteral("[TX_NOSSO_NUMERO]"), A::Right);
    y += m.linha;

    x = x0;
    celula(0.18, QStringLiteral("Uso do Banco"), {});
    celula(0.16, QStringLiteral("Carteira"), QStringLiteral("[TX_CARTEIRA]"));
    celula(0.10, QStringLiteral("Espécie"), citado(QStringLiteral("R$")));
    celula(0.28, QStringLiteral("Quantidade"), {});
    campo(itens, x, y, x0 + esquerda - x, m.linha, QStringLiteral("Valor"), {});
    campo(itens, xd, y, direita, m.linha, QStringLiteral("(=) Valor do Documento"), valor("VL_DOCUMENTO"), A::Right);
    y += m.linha;

    // Default 5 × 68 = 340; the carnê uses 5 × 44 = 220.
    const int alturaInstrucoes = 5 * m.valores;
    itens.push_back(caixa(x0, y, esquerda, alturaInstrucoes));
    itens.push_back(legenda(x0 + 10, y + 5, esquerda - 20,
        QStringLiteral("Instruções (Todas as informações deste boleto são de exclusiva "
                       "responsabilidade do beneficiário)")));
    const int larguraPix = m.pix ? 280 : 0;
    if (m.pix)
        itens.push_back(pix(x0 + esquerda - larguraPix, y + 15, larguraPix - 20, alturaInstrucoes - 25));
    ReportItem instrucoes
        = textoFixo(x0 + 10, y + 35, esquerda - 20 - larguraPix, QStringLiteral("[TL_INSTRUCOES]"), 8);
    // Instructions fill the top half of the box and messages the bottom half. With 340 the height
    // is 150 and messages start at y + 35 + 160.
    instrucoes.height = alturaInstrucoes / 2 - 20;
    instrucoes.wordWrap = true;
    itens.push_back(instrucoes);
    ReportItem mensagens = instrucoes;
    mensagens.y = y + 35 + alturaInstrucoes / 2 - 10;
    mensagens.expression = QStringLiteral("[TL_MENSAGENS]");
    itens.push_back(mensagens);
    const std::pair<const char *, QString> valores[] = {
        { "(-) Desconto / Abatimento", valorOuBranco("VL_DESCONTO_FIXO") },
        { "(-) Outras Deduções", {} },
        { "(+) Mora / Multa", {} },
        { "(+) Outros Acréscimos", valorOuBranco("VL_COBRANCA") },
        { "(=) Valor Cobrado", valor("VL_COBRADO") },
    };
    // y moves down across the five value rows, so after the loop it is also below the instructions
    // box.
    for (const auto &[titulo, v] : valores) {
        campo(itens, xd, y, direita, m.valores, QString::fromUtf8(titulo), v, A::Right);
        y += m.valores;
    }

    itens.push_back(caixa(x0, y, largura, m.pagador));
    itens.push_back(legenda(x0 + 10, y + 5, 200, QStringLiteral("Pagador")));
    // Three text rows share the height above the bottom captions: 150 gives a step of 35.
    const int passo = (m.pagador - 45) / 3;
    // A name of 60 letters takes the width up to the right column, where the
    // document goes.
    itens.push_back(textoFixo(x0 + 120, y + 5, esquerda - 130, QStringLiteral("[TX_COBRANCA_NOME]"), 8, true));
    itens.push_back(
        textoFixo(xd + 10, y + 5, direita - 20, QStringLiteral("[TX_COBRANCA_DOCUMENTO]"), 8, true, A::Right));
    itens.push_back(textoFixo(x0 + 120, y + 5 + passo, largura - 130, QStringLiteral("[TX_PAGADOR_ENDERECO]"), 8));
    itens.push_back(textoFixo(x0 + 120, y + 5 + 2 * passo, largura - 130, QStringLiteral("[TX_PAGADOR_CIDADE]"), 8));
    itens.push_back(legenda(x0 + 10, y + m.pagador - 30, 400, QStringLiteral("Sacador / Avalista")));
    itens.push_back(legenda(xd, y + m.pagador - 30, direita - 10, QStringLiteral("Código de Baixa")));
    return y + m.pagador;
}

void comprovanteEntrega(Itens &itens, int largura)
{
    // Header, two rows of 80 and the 230 box reach y = 480, above the cut Boleto draws at 505.
    cabecalhoBanco(itens, 0, 0, largura, citado(QStringLiteral("COMPROVANTE DE ENTREGA")));
    int y = 90;
    campo(itens, 0, y, 900, 80, QStringLiteral("Beneficiário"), QStringLiteral("[TX_BENEFICIARIO]"));
    campo(itens, 900, y, 500, 80, QStringLiteral("Agência / Código do Beneficiário"),
        QStringLiteral("[TX_AGENCIA_CODIGO]"));
    campo(itens, 1400, y, largura - 1400, 80, QStringLiteral("Nosso Número"), QStringLiteral("[TX_NOSSO_NUMERO]"),
        A::Right);
    y += 80;
    // The payer's name has room for 60 letters.
    campo(itens, 0, y, 1130, 80, QStringLiteral("Pagador"), QStringLiteral("[TX_COBRANCA_NOME]"), A::Left, 7);
    campo(itens, 1130, y, 200, 80, QStringLiteral("Vencimento"), QStringLiteral("Format([DT_VENCIMENTO], 'dd/mm/yy')"));
    campo(itens, 1330, y, 220, 80, QStringLiteral("Nº do Documento"), QStringLiteral("[CD_CREDITO]"));
    campo(itens, 1550, y, largura - 1550, 80, QStringLiteral("Valor"), valor("VL_DOCUMENTO"), A::Right);
    y += 80;
    const int alto = 230;
    itens.push_back(caixa(0, y, 1100, alto));
    itens.push_back(
        legenda(10, y + 5, 1080, QStringLiteral("Motivos de não entrega (para uso da empresa entregadora)")));
    const char *const motivos[]
        = { "(   ) Mudou-se", "(   ) Ausente", "(   ) Não existe nº indicado", "(   ) Recusado", "(   ) Não procurado",
              "(   ) Endereço insuficiente", "(   ) Desconhecido", "(   ) Falecido", "(   ) Outros (Anotar no verso)" };
    // Three columns 365 apart and three rows 55 apart: i = 4 lands in column 1, row 1.
    for (int i = 0; i < 9; ++i)
        itens.push_back(legenda(15 + (i % 3) * 365, y + 50 + (i / 3) * 55, 360, QString::fromUtf8(motivos[i]), 6.5));
    const int xr = 1100;
    const int wr = largura - xr;
    itens.push_back(caixa(xr, y, wr, alto));
    itens.push_back(legenda(xr + 10, y + 5, wr - 20,
        QStringLiteral("Recebi(emos) o bloqueto / título     com as características acima"), 6.5));
    const char *const assinaturas[] = { "Data", "Assinatura", "Data", "Entregador" };
    // Even i takes the left third and odd i the remaining two thirds; i / 2 picks the row, 95
    // apart.
    for (int i = 0; i < 4; ++i) {
        const int x = xr + (i % 2 ? wr / 3 : 0);
        const int w = i % 2 ? wr - wr / 3 : wr / 3;
        campo(itens, x, y + 40 + (i / 2) * 95, w, 95, QString::fromUtf8(assinaturas[i]), {});
    }
}

// Left and right margins are fixed at 100; top and bottom take the argument.
ReportTemplate modelo(ReportPage::Paper papel, ReportPage::Orientation orientacao, int margem)
{
    ReportTemplate t;
    t.pipeline = Pipeline;
    t.page.paper = papel;
    t.page.orientation = orientacao;
    t.page.marginLeft = t.page.marginRight = 100;
    t.page.marginTop = t.page.marginBottom = margem;
    return t;
}

// keepTogether keeps a whole slip on one page.
ReportBand banda(int altura, Itens itens)
{
    ReportBand b = ReportBand::make(altura, std::move(itens));
    b.keepTogether = true;
    return b;
}

} // namespace

namespace ModelosCobranca {

ReportTemplate Boleto()
{
    // Three stacked parts: the delivery receipt, a cut at 505, the payer's receipt from 530, a cut
    // at 1545 and the compensation part from 1570. The band is the page height less 200, which
    // matches the two margins of 100, so one slip fills a page.
    ReportTemplate t = modelo(ReportPage::Paper::A4, ReportPage::Orientation::Portrait, 100);
    const int largura = t.page.printableWidth();
    Itens itens;
    comprovanteEntrega(itens, largura);
    corte(itens, 505, largura, QStringLiteral("Corte na linha pontilhada"));

    cabecalhoBanco(itens, 0, 530, largura, citado(QStringLiteral("RECIBO DO PAGADOR")));
    Medidas recibo;
    // Only the payer's receipt carries the Pix; the compensation part uses default Medidas, with
    // pix false.
    recibo.pix = true;
    // The body starts at 620, under the 90-high header placed at 530.
    int y = corpoBoleto(itens, 0, 620, largura, recibo);
    itens.push_back(textoFixo(0, y + 5, largura - 520,
        QStringLiteral("'Beneficiário: ' + [Empresa.TX_NOME] + ' - CNPJ: ' + [Empresa.TX_CNPJ]"), 6.5));
    itens.push_back(textoFixo(0, y + 35, largura - 520,
        QStringLiteral("[Empresa.TX_ENDERECO] + ' - ' + [Empresa.TX_CIDADE] + '/' + [Empresa.TX_ESTADO]"), 6.5));
    itens.push_back(legenda(largura - 500, y + 5, 500, QStringLiteral("Autenticação mecânica")));
    corte(itens, 1545, largura, QStringLiteral("Corte na linha pontilhada"));

    cabecalhoBanco(itens, 0, 1570, largura, QStringLiteral("[TX_REPRESENTACAO]"), 9.5);
    y = corpoBoleto(itens, 0, 1660, largura, Medidas {});
    itens.push_back(legenda(largura - 900, y + 5, 900, QStringLiteral("Autenticação mecânica - Ficha de Compensação")));
    itens.push_back(codigoBarras(0, y + 40));
    t.detail = banda(t.page.size().height() - 200, itens);
    return t;
}

ReportTemplate Carne()
{
    // Landscape with margins of 50: a 600-wide stub on the left and the compensation part to its
    // right, in a band of 980.
    ReportTemplate t = modelo(ReportPage::Paper::A4, ReportPage::Orientation::Landscape, 50);
    const int largura = t.page.printableWidth();
    Itens itens;
    // The stub the payer keeps.
    const int canhoto = 600;
    itens.push_back(textoFixo(0, 10, 440, QStringLiteral("[TX_BANCO]"), 7.5, true));
    itens.push_back(textoFixo(440, 5, canhoto - 440, QStringLiteral("[CD_BANCO]"), 12, true, A::Right));
    itens.push_back(textoFixo(0, 50, canhoto, citado(QStringLiteral("Recibo do Pagador")), 7, true));
    // Two fields a row where both are short, so that the Pix fits under them.
    struct Campo
    {
        const char *titulo;
        QString valor;
        bool inteiro = false; // the whole width of the stub
    };
    const Campo campos[] = {
        { "Parcela / Plano", QStringLiteral("[TX_PARCELA]") },
        { "Vencimento", QStringLiteral("[TX_VENCIMENTO]") },
        { "Beneficiário", QStringLiteral("[TX_BENEFICIARIO]"), true },
        { "Agência / Código do Beneficiário", QStringLiteral("[TX_AGENCIA_CODIGO]"), true },
        { "Nosso Número", QStringLiteral("[TX_NOSSO_NUMERO]") },
        { "Nº do Documento", QStringLiteral("[CD_CREDITO]") },
        { "(=) Valor do Documento", valor("VL_DOCUMENTO") },
        { "(-) Desconto / Abatimento", valorOuBranco("VL_DESCONTO_FIXO") },
        { "(+) Outros Acréscimos", valorOuBranco("VL_COBRANCA") },
        { "(=) Valor Cobrado", valor("VL_COBRADO") },
    };
    const int alturaCampo = 66;
    int y = 80;
    int x = 0;
    // Half-width fields pair up and full-width ones take a row, and the list is ordered so halves
    // pair. The rows fall at 80, 146, 212, 278, 344 and 410, and the payer box starts at 476.
    for (const Campo &c : campos) {
        // Only the beneficiary's name is left-aligned and in the smaller font; every other value
        // is a right-aligned code or amount.
        const bool texto_ = std::strcmp(c.titulo, "Beneficiário") == 0;
        const int w = c.inteiro ? canhoto : canhoto / 2;
        campo(itens, x, y, w, alturaCampo, QString::fromUtf8(c.titulo), c.valor, texto_ ? A::Left : A::Right,
            texto_ ? 6.5 : 7.5);
        x += w;
        if (x >= canhoto) {
            x = 0;
            y += alturaCampo;
        }
    }
    itens.push_back(caixa(0, y, canhoto, 150));
    itens.push_back(legenda(10, y + 5, 200, QStringLiteral("Pagador")));
    // A long name takes a second line.
    ReportItem pagador = textoFixo(10, y + 30, canhoto - 20, QStringLiteral("[TX_COBRANCA_NOME]"), 7, true);
    pagador.height = 70;
    pagador.wordWrap = true;
    itens.push_back(pagador);
    itens.push_back(textoFixo(10, y + 105, canhoto - 20, QStringLiteral("'CPF/CNPJ: ' + [TX_COBRANCA_DOCUMENTO]"), 7));
    // With the payer box at 476 the Pix starts at 641 and is 319 high, reaching 960.
    itens.push_back(pix(0, y + 165, 270, 960 - y - 165));

    // The cut between stub and compensation part.
    tracejado(itens, canhoto + 25, 0, 980, Qt::Vertical);

    const int x0 = canhoto + 50;
    const int w = largura - x0;
    // The compensation part starts 50 right of the stub, 25 beyond the vertical cut.
    cabecalhoBanco(itens, x0, 0, w, QStringLiteral("[TX_REPRESENTACAO]"), 10.5);
    Medidas m;
    m.local = 90;
    m.linha = 72;
    m.beneficiario = 90;
    m.valores = 44;
    m.pagador = 150;
    y = corpoBoleto(itens, x0, 90, w, m);
    itens.push_back(legenda(x0 + w - 900, y + 5, 900, QStringLiteral("Autenticação mecânica - Ficha de Compensação")));
    // Clear of the stub's cut line on the left and of the rule below.
    ReportItem codigo = codigoBarras(x0, y + 22);
    // The barcode's x is moved past the cut line at canhoto + 25 by its quiet zone, whatever x
    // codigoBarras gave it.
    codigo.x = canhoto + 25 + zonaDeSilencio(codigo);
    itens.push_back(codigo);
    // The dashed rule between two parts of a page.
    tracejado(itens, 0, 975, largura);
    t.detail = banda(980, itens);
    return t;
}

ReportTemplate Formulario()
{
    // Custom page of 1720 × 1020 with no margins. The items are values only, with no boxes or
    // captions, placed at fixed positions on the page.
    ReportTemplate t = modelo(ReportPage::Paper::Custom, ReportPage::Orientation::Portrait, 0);
    t.page.customWidth = 1720;
    t.page.customHeight = 1020;
    t.page.marginLeft = t.page.marginRight = 0;
    Itens itens {
        textoFixo(50, 60, 1150, QStringLiteral("[TX_LOCALPAGAMENTO_1]"), 8),
        textoFixo(50, 100, 1150, QStringLiteral("[TX_LOCALPAGAMENTO_2]"), 8),
        textoFixo(1210, 80, 470, QStringLiteral("[TX_VENCIMENTO]"), 9, true, A::Right), // "CONTRA APRESENTAÇÃO"
        textoFixo(50, 250, 250, data("PrintDate"), 8),
        textoFixo(320, 250, 400, QStringLiteral("[CD_CREDITO]"), 8),
        textoFixo(1300, 330, 380, valor("VL_DOCUMENTO"), 9, true, A::Right),
        textoFixo(1300, 570, 380, valorOuBranco("VL_COBRANCA"), 9, false, A::Right),
        textoFixo(1300, 650, 380, valor("VL_COBRADO"), 9, true, A::Right),
        // The payer's lines run under the values' column, to the form's edge.
        textoFixo(50, 780, 1620, QStringLiteral("[TX_COBRANCA_NOME] + '   ' + [TX_COBRANCA_DOCUMENTO]"), 8, true),
        textoFixo(50, 825, 1620, QStringLiteral("[TX_PAGADOR_ENDERECO]"), 8),
        textoFixo(50, 870, 1620, QStringLiteral("[TX_PAGADOR_CIDADE]"), 8),
    };
    // Instructions run from 420, 160 high; the copy placed at 590 shows the messages in the same
    // width.
    ReportItem instrucoes = textoFixo(50, 420, 1200, QStringLiteral("[TL_INSTRUCOES]"), 8);
    instrucoes.height = 160;
    instrucoes.wordWrap = true;
    itens.push_back(instrucoes);
    instrucoes.y = 590;
    instrucoes.expression = QStringLiteral("[TL_MENSAGENS]");
    itens.push_back(instrucoes);
    t.detail = banda(1020, itens);
    return t;
}

ReportTemplate Recibo()
{
    // Letter page with a 1230-high frame inside a 1290 band.
    ReportTemplate t = modelo(ReportPage::Paper::Letter, ReportPage::Orientation::Portrait, 100);
    const int largura = t.page.printableWidth();
    Itens itens { caixa(0, 0, largura, 1230), textoFixo(40, 40, 800, citado(QStringLiteral("RECIBO")), 16, true),
        textoFixo(largura - 840, 40, 800, QStringLiteral("'R$ ' + ") + valor("VL_DOCUMENTO"), 14, true, A::Right),
        textoFixo(40, 180, largura - 80, QStringLiteral("'Recebemos de ' + [TX_NOME]"), 10) };
    ReportItem total = textoFixo(40, 250, largura - 80,
        QStringLiteral("'o valor total: ' + ") + valor("VL_DOCUMENTO") + QStringLiteral(" + ' ' + [TX_EXTENSO]"), 10);
    total.height = 100;
    total.wordWrap = true;
    itens.push_back(total);
    itens.push_back(textoFixo(40, 370, largura - 80, QStringLiteral("'Referente a : ' + [TX_DESCRICAO]"), 10));
    itens.push_back(textoFixo(40, 440, largura - 80, QStringLiteral("'Centro de Custo: ' + [TX_CENTROCUSTO]"), 10));
    itens.push_back(textoFixo(40, 510, 900, QStringLiteral("'Documento: ' + [CD_CREDITO]"), 10));
    itens.push_back(textoFixo(940, 510, 400, QStringLiteral("'Nº: ' + [ID_RECEBIMENTO]"), 10));
    itens.push_back(textoFixo(1340, 510, 500, QStringLiteral("'Parcela: ' + [TX_PARCELA]"), 10));
    itens.push_back(textoFixo(40, 600, largura - 80,
        QStringLiteral("[Empresa.TX_CIDADE] + ', ' + Format([DT_VENCIMENTO], 'dd\" de \"mmmm\" de \"yyyy')"), 10, false,
        A::Right));
    const int y = 700;
    // Four equal columns, each with a 70-high title cell over an 80-high value cell.
    const int coluna = (largura - 80) / 4;
    const char *const titulos[] = { "FORMA DE PAGAMENTO", "Nº DOCUMENTO", "VALOR - R$", "VENCIMENTO" };
    const QString valores[]
        = { QString(), QStringLiteral("[CD_CREDITO]"), valor("VL_DOCUMENTO"), data("DT_VENCIMENTO") };
    for (int i = 0; i < 4; ++i) {
        itens.push_back(caixa(40 + i * coluna, y, coluna, 70));
        itens.push_back(
            textoFixo(40 + i * coluna, y + 20, coluna, citado(QString::fromUtf8(titulos[i])), 8, true, A::Center));
        itens.push_back(caixa(40 + i * coluna, y + 70, coluna, 80));
        itens.push_back(textoFixo(40 + i * coluna, y + 95, coluna, valores[i], 9, false, A::Center));
    }
    itens.push_back(linha(largura / 2 - 500, 1080, 1000));
    // Centred between the Pix on the left and the same room on the right.
    itens.push_back(textoFixo(360, 1095, largura - 720, QStringLiteral("[Empresa.TX_NOME]"), 9, false, A::Center));
    itens.push_back(pix(40, 860, 300, 360));
    t.detail = banda(1290, itens);
    return t;
}

ReportTemplate Duplicata()
{
    ReportTemplate t = modelo(ReportPage::Paper::A4, ReportPage::Orientation::Portrait, 100);
    const int largura = t.page.printableWidth();
    Itens itens { caixa(0, 0, largura, 1320),
        textoFixo(30, 20, largura - 60, QStringLiteral("[Empresa.TX_NOME]"), 12, true),
        textoFixo(30, 80, largura - 60,
            QStringLiteral("[Empresa.TX_ENDERECO] + ' - ' + [Empresa.TX_BAIRRO] + ' - ' + [Empresa.TX_CIDADE] + "
                           "'/' + [Empresa.TX_ESTADO] + ' - CEP ' + [Empresa.TX_CEP]"),
            8),
        textoFixo(30, 120, largura - 60,
            QStringLiteral("'CNPJ: ' + [Empresa.TX_CNPJ] + '   Inscrição Estadual: ' + [Empresa.TX_IE]"), 8) };
    int y = 180;
    // Five equal columns: FATURA and DUPLICATA span two each and VENCIMENTO one, over the five
    // cells below.
    const int w = (largura - 60) / 5;
    campo(itens, 30, y, 2 * w, 60, QStringLiteral("FATURA"), {});
    campo(itens, 30 + 2 * w, y, 2 * w, 60, QStringLiteral("DUPLICATA"), {});
    campo(itens, 30 + 4 * w, y, w, 60, QStringLiteral("VENCIMENTO"), {});
    y += 60;
    const std::pair<const char *, QString> celulas[] = { { "Valor R$", valor("VL_DOCUMENTO") },
        { "Número", QStringLiteral("[CD_CREDITO]") }, { "Valor R$", valor("VL_DOCUMENTO") },
        { "N. de Ordem", QStringLiteral("[TX_PARCELA]") }, { "", data("DT_VENCIMENTO") } };
    for (int i = 0; i < 5; ++i)
        campo(itens, 30 + i * w, y, w, 90, QString::fromUtf8(celulas[i].first), celulas[i].second, A::Center, 9);
    y += 110;
    itens.push_back(textoFixo(30, y, largura - 60,
        citado(QStringLiteral("Desconto de: ________ % sobre R$ ______________ Até ____/____/______")), 8));
    y += 70;
    itens.push_back(caixa(30, y, largura - 60, 330));
    const std::pair<const char *, QString> sacado[] = { { "Nome do Pagador:", QStringLiteral("[TX_NOME]") },
        { "Endereço:",
            QStringLiteral("[TX_ENDERECO] + ', ' + [NR_NUMERO] + ' ' + [TX_COMPLEMENTO] + ' - ' + [TX_BAIRRO]") },
        { "Município:", QStringLiteral("[TX_CIDADE] + '   Estado: ' + [TX_ESTADO] + '   CEP: ' + [TX_CEP]") },
        { "Praça de Pagamento:", QStringLiteral("[TX_CIDADE] + '/' + [TX_ESTADO]") },
        { "CNPJ / CPF:", QStringLiteral("[TX_COBRANCA_DOCUMENTO] + '   Inscrição Estadual: ' + [TX_IE]") } };
    for (int i = 0; i < 5; ++i) {
        itens.push_back(legenda(50, y + 20 + i * 60, 330, QString::fromUtf8(sacado[i].first), 8));
        itens.push_back(textoFixo(390, y + 20 + i * 60, largura - 450, sacado[i].second, 9));
    }
    y += 350;
    itens.push_back(legenda(30, y, 200, QStringLiteral("Valor:"), 8));
    ReportItem extenso = textoFixo(240, y, largura - 280, QStringLiteral("[TX_EXTENSO]"), 9, true);
    extenso.height = 90;
    extenso.wordWrap = true;
    itens.push_back(extenso);
    y += 110;
    const char *const aceite[]
        = { "Reconheço(emos) a exatidão desta DUPLICATA de venda mercantil com pagamento parcelado, ",
              "na importância acima que pagarei (emos) à", "ou a sua ordem na praça de vencimentos indicados." };
    itens.push_back(textoFixo(30, y, largura - 60, citado(QString::fromUtf8(aceite[0])), 8));
    itens.push_back(textoFixo(30, y + 40, largura - 60,
        citado(QString::fromUtf8(aceite[1])) + QStringLiteral(" + ' ' + [Empresa.TX_NOME]"), 8));
    itens.push_back(textoFixo(30, y + 80, largura - 60, citado(QString::fromUtf8(aceite[2])), 8));
    y += 180;
    // The Pix stands in the box's lower right corner, under the acceptance
    // text, beside the signature.
    const int larguraPix = 270;
    // y is 1060 here, so the Pix starts at 1000 and is 1320 − 10 − 1000 = 310 high. It is 250
    // wide, ending 40 inside the box's right edge.
    itens.push_back(pix(largura - 20 - larguraPix, y - 60, larguraPix - 20, 1320 - 10 - (y - 60)));
    itens.push_back(textoFixo(30, y, 600, citado(QStringLiteral("Em _____/_____/_____")), 9));
    // The signature line is narrowed by the Pix width so the two do not overlap.
    itens.push_back(linha(1000, y + 40, largura - 1050 - larguraPix));
    itens.push_back(textoFixo(30, y + 50, 600, citado(QStringLiteral("Data do Aceite")), 8));
    itens.push_back(textoFixo(1000, y + 50, largura - 1050 - larguraPix,
        citado(QStringLiteral("Assinatura do Pagador")), 8, false, A::Center));
    t.detail = banda(1380, itens);
    return t;
}

ReportTemplate Comprovante()
{
    // A list with one line per row: a page header with column titles, a growing detail band and a
    // page-of-total footer.
    ReportTemplate t = modelo(ReportPage::Paper::Letter, ReportPage::Orientation::Portrait, 100);
    const int largura = t.page.printableWidth();
    t.pageHeader = ReportBand::make(190,
        { textoFixo(0, 0, largura, QStringLiteral("[Empresa.TX_NOME]"), 12, true),
            textoFixo(0, 60, largura, citado(QStringLiteral("Comprovante de Entrega")), 12, true, A::Center),
            textoFixo(0, 140, 900, citado(QStringLiteral("Cliente")), 8, true),
            textoFixo(900, 140, 250, citado(QStringLiteral("Valor")), 8, true, A::Right),
            textoFixo(1200, 140, 250, citado(QStringLiteral("Vencimento")), 8, true),
            textoFixo(1450, 140, largura - 1450, citado(QStringLiteral("Assinatura")), 8, true),
            linha(0, 185, largura) });
    // The header prints even when there are no rows.
    t.pageHeader->printWhenEmpty = true;
    // A long name takes a second line; the signature line moves down with it.
    t.detail = ReportBand::make(80,
        { queCresce(textoFixo(0, 20, 880, QStringLiteral("[TX_NOME]"), 8)),
            textoFixo(900, 20, 250, valor("VL_DOCUMENTO"), 8, false, A::Right),
            textoFixo(1200, 20, 250, data("DT_VENCIMENTO"), 8), linha(1450, 60, largura - 1450) });
    t.detail->growToFit = true;
    t.pageFooter = ReportBand::make(60, { textoFixo(largura - 1000, 10, 1000, PaginaDeTotal, 8, false, A::Right) });
    return t;
}

} // namespace ModelosCobranca
