/*
 * Assembles the printable agreement form for one client and one agreement. Modelo builds the
 * built-in layout: a title band, the client's detail band, a debts sub-detail whose footer shows
 * how the value is made up, an instalments sub-detail, and a summary with the declarations,
 * telephone, signature line and Pix code. The constructor fills three in-memory pipelines (debt
 * rows, instalment rows and a single-row "Acordo" of computed texts). It then registers them with
 * the client pipeline and the system's company and system pipelines. LerDebitos and LerParcelas
 * must run before Compor, which takes its differences from the totals they store.
 */
#include "billing/cobranca/FormularioAcordo.h"

#include "billing/boletos/ConfiguracaoPix.h"
#include "billing/cobranca/Acordo.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/Money.h"
#include "framework/services/Services.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "funcoes/uPix.h"
#include "report/PecasRelatorio.h"
#include "system/udtmSistema.h"

#include <QLocale>

#include <cstring>

using namespace PecasRelatorio;

namespace {

// Formats a date as day/month/year; a value that does not convert to a valid date gives an empty
// string.
QString Dia(const QVariant &valor)
{
    return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Reads a stored double through Money and shows it with two decimals, the same path the totals
// take, so a row and the sum it feeds display alike.
QString Valor(const QVariant &valor)
{
    return Money::fromStoredDouble(valor.toDouble()).toDisplayString(2);
}

// The lines of the value's make-up and the fields of "Acordo" they print.
const std::pair<const char *, const char *> Composicao[] = {
    { "Valor original dos débitos", "TX_TOTAL_DEBITOS" },
    { "(+) Juros e multa dos débitos", "TX_ENCARGOS" },
    { "(+) Taxa bancária", "TX_TAXA_BANCARIA" },
    { "(+) Taxa de correio", "TX_TAXA_CORREIO" },
    { "(-) Desconto", "TX_DESCONTO" },
    { "(=) Valor do acordo", "TX_VALOR_ACORDO" },
    { "(+) Juros do parcelamento", "TX_JUROS_PARCELAMENTO" },
    { "(=) Total das parcelas", "TX_TOTAL_PARCELAS" },
};

} // namespace

ReportTemplate FormularioAcordo::Modelo()
{
    using A = ReportItem::Align;
    ReportTemplate t;
    t.pipeline = QStringLiteral("Cliente");
    // Items meant to span the page are given the printable width, so the layout follows the page
    // size.
    const int largura = t.page.printableWidth();
    // Title band, 380 high: the logo 400 by 200 at the top left, the centred title below it at 220
    // and the written date right-aligned at 300.
    t.title = ReportBand::make(380,
        { imagem(0, 0, 400, 200, QStringLiteral("[Empresa.BL_LOGOMARCA]")),
            texto(0, 220, largura, citado("ACORDO DE PAGAMENTO"), 14, true, A::Center),
            texto(0, 300, largura, QStringLiteral("[Acordo.TX_DATA]"), 10, false, A::Right) });
    // The client pipeline is limited to the current row of the clients dataset, so this band
    // prints that one client's code and name.
    t.detail = ReportBand::make(160,
        { rotulo(0, 10, 400, "Código do cliente:"), texto(400, 10, 600, QStringLiteral("[CD_CLIENTE]"), 10),
            rotulo(0, 70, 400, "Nome:"), texto(400, 70, largura - 400, QStringLiteral("[TX_NOME]"), 10) });

    ReportSubDetail debitos;
    debitos.pipeline = QStringLiteral("Debitos");
    debitos.header = ReportBand::make(80, { texto(0, 10, largura, citado("Débitos do acordo"), 10, true) });
    // Each debt row reads the two columns m_debitos was built with; a debt that LerDebitos skipped
    // has no row here.
    debitos.detail = ReportBand::make(55,
        { rotulo(0, 0, 250, "Vencimento:"), texto(250, 0, 300, QStringLiteral("[TX_VENCIMENTO]"), 10),
            rotulo(700, 0, 150, "Total:"), texto(850, 0, 300, QStringLiteral("[TX_VALOR]"), 10, false, A::Right) });
    // How the agreement's value is made from the debts.
    std::vector<ReportItem> composicao { rotulo(700, 10, 150, "Total:"),
        texto(850, 10, 300, QStringLiteral("[Acordo.TX_TOTAL_DEBITOS]"), 10, true, A::Right),
        texto(0, 90, largura, citado("Composição do valor do acordo"), 10, true) };
    // The eight make-up lines start at 150 and step 55 each, so y ends at 150 + 8 × 55 = 590 and
    // the footer is 600 high, leaving room under the last line.
    int y = 150;
    for (const auto &[legenda, campo] : Composicao) {
        composicao.push_back(texto(0, y, 800, citado(legenda), 10));
        // Only the agreement's value is printed bold; every value is right-aligned in the same
        // 300-wide column at 850 as the debts' total above it.
        composicao.push_back(texto(850, y, 300, QStringLiteral("[Acordo.%1]").arg(QLatin1String(campo)), 10,
            std::strcmp(campo, "TX_VALOR_ACORDO") == 0, A::Right));
        y += 55;
    }
    debitos.footer = ReportBand::make(y + 10, composicao);
    t.subDetails.push_back(debitos);

    ReportSubDetail parcelas;
    parcelas.pipeline = QStringLiteral("Parcelas");
    parcelas.header = ReportBand::make(
        100, { texto(0, 30, largura, citado("Valor e Data de Vencimento das parcelas do acordo"), 10, true) });
    // Instalment rows read label, value and due date, the three columns m_parcelas holds, in that
    // order.
    parcelas.detail = ReportBand::make(55,
        { texto(0, 0, 400, QStringLiteral("[TX_PARCELA]"), 10),
            texto(400, 0, 300, QStringLiteral("[TX_VALOR]"), 10, false, A::Right), rotulo(750, 0, 250, "Vencimento:"),
            texto(1000, 0, 300, QStringLiteral("[TX_VENCIMENTO]"), 10) });
    // The instalments' total comes from the Acordo pipeline, where LerParcelas wrote it, not from
    // summing the printed rows.
    parcelas.footer = ReportBand::make(70,
        { rotulo(0, 10, 400, "Total:"),
            texto(400, 10, 300, QStringLiteral("[Acordo.TX_TOTAL_PARCELAS]"), 10, true, A::Right) });
    t.subDetails.push_back(parcelas);

    const ReportItem declaracao = queCresce(texto(0, 40, largura, citado(Declaracao), 10));
    // Set to wrap so the second declaration breaks into lines within the page width.
    ReportItem declaracao2 = texto(0, 140, largura, citado(Declaracao2), 10);
    declaracao2.wordWrap = true;
    // The first instalment's Pix, on the right beside the signature.
    ReportItem pixPrimeira = pix(largura - 300, 240, 300, 360);
    // The code is read from the TX_PIX field, which stays empty when LerParcelas could not make
    // one.
    pixPrimeira.expression = QStringLiteral("[Acordo.TX_PIX]");
    t.summary = ReportBand::make(600,
        { declaracao, declaracao2,
            texto(0, 240, largura - 320, QStringLiteral("'Telefone: ' + [Acordo.TX_TELEFONE]"), 10),
            texto(0, 440, largura, citado("_____________________________________________"), 10, false, A::Center),
            texto(0, 500, largura, citado("(Assinatura)"), 10, false, A::Center), pixPrimeira });
    // Marked to grow so the declarations and the Pix code are not cut when they need more than the
    // 600 set above.
    t.summary->growToFit = true;
    return t;
}

// The values appended to each table pipeline must follow the order of the column list given here:
// due date then value for debts, and label, value, due date for instalments.
FormularioAcordo::FormularioAcordo(TdtmSistema &sistema, const Dataset &clientes, const Acordo &acordo)
    : m_sistema(sistema)
    , m_cliente(clientes, QStringLiteral("Cliente"), DatasetPipeline::Range::CurrentRow)
    , m_debitos(QStringLiteral("Debitos"), { QStringLiteral("TX_VENCIMENTO"), QStringLiteral("TX_VALOR") })
    , m_parcelas(QStringLiteral("Parcelas"),
          { QStringLiteral("TX_PARCELA"), QStringLiteral("TX_VALOR"), QStringLiteral("TX_VENCIMENTO") })
    , m_acordo(QStringLiteral("Acordo"))
    , m_relatorio(Nome)
{
    // Today's date comes from the Services clock and is written in Brazilian Portuguese with the
    // month by name.
    const QDate hoje = Services::clock().now().date();
    m_acordo.setValue(QStringLiteral("TX_DATA"),
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(hoje, QStringLiteral("dd 'de' MMMM 'de' yyyy")));
    // With the clients dataset closed the telephone is left blank instead of being read from an
    // inactive dataset.
    m_acordo.setValue(QStringLiteral("TX_TELEFONE"),
        clientes.isActive() ? clientes.value(QStringLiteral("TX_TELEFONE")).toString() : QString());
    // Order matters: LerDebitos sets m_principal and LerParcelas sets m_totalParcelas, and Compor
    // subtracts from both.
    LerDebitos(acordo);
    LerParcelas(acordo);
    Compor(acordo);
    // The pipelines added below are members, so they live as long as the report that holds
    // pointers to them.
    m_relatorio.layout() = Modelo();
    m_relatorio.addPipeline(&m_cliente);
    m_relatorio.addPipeline(&m_debitos);
    m_relatorio.addPipeline(&m_parcelas);
    m_relatorio.addPipeline(&m_acordo);
    // The company and system pipelines are owned by sistema and only their raw pointers are
    // registered, so sistema must outlive this form.
    m_relatorio.addPipeline(sistema.pplEmpresa.get());
    m_relatorio.addPipeline(sistema.pplSistema.get());
}

void FormularioAcordo::Compor(const Acordo &acordo)
{
    // Without terms every figure comes from a default-constructed ValorAcordo.
    const TermosAcordo *termos = acordo.Termos();
    const ValorAcordo valor = termos ? termos->valor : ValorAcordo {};
    const auto escrever = [this](const char *campo, Money quanto) {
        m_acordo.setValue(QLatin1String(campo), quanto.toDisplayString(2));
    };
    // The debts with their interest and fine, as the clerk saw them marked,
    // less their original value.
    escrever("TX_ENCARGOS", valor.debitos - m_principal);
    escrever("TX_TAXA_BANCARIA", valor.taxaBancaria);
    escrever("TX_TAXA_CORREIO", valor.taxaCorreio);
    escrever("TX_DESCONTO", valor.desconto);
    // Valor() is the agreement's value as ValorAcordo derives it from its parts.
    escrever("TX_VALOR_ACORDO", valor.Valor());
    // The instalments' interest is what the entry and instalments add up to above the agreement's
    // value: 1,050.00 of instalments on a 1,000.00 agreement prints 50.00.
    escrever("TX_JUROS_PARCELAMENTO", m_totalParcelas - valor.Valor());
}

void FormularioAcordo::LerDebitos(const Acordo &acordo)
{
    Money total;
    // Each debt key costs one single-row query; a key whose row is gone is skipped, so it is
    // neither listed nor counted in the total.
    for (int debito : acordo.Debitos()) {
        const QVector<QVariant> linha = m_sistema.IBODatabase.selectRow(
            QStringLiteral("SELECT DT_VENCIMENTO, VL_DOCUMENTO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?"),
            { debito });
        if (linha.isEmpty())
            continue;
        m_debitos.append({ Dia(linha.value(0)), Valor(linha.value(1)) });
        // The total is summed in Money from the same stored value the row shows.
        total += Money::fromStoredDouble(linha.value(1).toDouble());
    }
    // Kept for Compor, which prints the interest and fine as the marked value less this.
    m_principal = total;
    m_acordo.setValue(QStringLiteral("TX_TOTAL_DEBITOS"), total.toDisplayString(2));
}

void FormularioAcordo::LerParcelas(const Acordo &acordo)
{
    // tblParcelas must point to a dataset; when it is closed the loop runs no times and the total
    // is zero.
    const Dataset &p = *acordo.tblParcelas;
    Money total;
    const int numero = p.fieldIndex(QStringLiteral("NR_PARCELA"));
    const int valor = p.fieldIndex(QStringLiteral("VL_DOCUMENTO"));
    const int vencimento = p.fieldIndex(QStringLiteral("DT_VENCIMENTO"));
    for (int i = 0; p.isActive() && i < p.recordCount(); ++i) {
        const QVariant n = p.valueAt(i, numero);
        // A row with no number is the entry, and the denominator leaves the entry out when the
        // agreement has one: four rows with an entry print Entrada, then Parcela 1/3 to 3/3.
        const QString nome = n.isNull()
            ? QStringLiteral("Entrada")
            : QStringLiteral("Parcela %1/%2").arg(n.toInt()).arg(p.recordCount() - (acordo.IdEntrada() ? 1 : 0));
        m_parcelas.append({ nome, Valor(p.valueAt(i, valor)), Dia(p.valueAt(i, vencimento)) });
        total += Money::fromStoredDouble(p.valueAt(i, valor).toDouble());
    }
    m_totalParcelas = total;
    m_acordo.setValue(QStringLiteral("TX_TOTAL_PARCELAS"), total.toDisplayString(2));
    // The first instalment (the entry when there is one) by Pix, to the
    // agreement's bank account's receiver or the company's.
    m_acordo.setValue(QStringLiteral("TX_PIX"), QString());
    const TermosAcordo *termos = acordo.Termos();
    // Without terms the company's receiver is used.
    const RecebedorPix recebedor = ConfiguracaoPix::Recebedor(
        m_sistema.IBODatabase, termos ? termos->idContaBancaria : ConfiguracaoPix::Empresa);
    // A code is made only with at least one row and a filled receiver; it is for row 0's value,
    // with row 0's CD_CREDITO as its identifier, and only its codigo is kept.
    if (p.isActive() && p.recordCount() > 0 && recebedor.preenchido())
        m_acordo.setValue(QStringLiteral("TX_PIX"),
            GerarPixCopiaECola({ recebedor.chave, recebedor.nome, recebedor.cidade,
                                   Money::fromStoredDouble(p.valueAt(0, valor).toDouble()),
                                   p.valueAt(0, p.fieldIndex(QStringLiteral("CD_CREDITO"))).toString(), {} })
                .codigo);
}

void FormularioAcordo::Visualizar(QWidget *pai)
{
    // The company table is opened only if it was closed, and closed afterwards only when it was
    // opened here, so a table already open is left as it was.
    const bool abriuEmpresa = !m_sistema.tblEmpresa->isActive() && m_sistema.tblEmpresa->open();
    MostrarRelatorio(m_relatorio, pai);
    if (abriuEmpresa)
        m_sistema.tblEmpresa->close();
}
