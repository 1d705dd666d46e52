/*
 * Lets the clerk choose filters and preview billing documents. The constructor opens the datasets
 * it needs if they are not active, wraps the client and cost-centre fields in EscolhaTodos, fills
 * the account and receiving-form combos, and lists the document choices with their
 * TipoRelatorioCobranca values. Entradas holds the caller's inputs (from DoMenu, or set by Abrir);
 * EntradasDaJanela overlays the window's choices on them and btnVisualizarClick passes the result
 * to m_impressao.Visualizar. Abrir builds a window and previews at once without showing it, so the
 * widgets' initial values apply.
 */
#include "janelas/boletos/ufrmCobrancaImpressao.h"

#include "ui_ufrmCobrancaImpressao.h"

#include "data/Dataset.h"
#include "data/Formats.h"
#include "finance/udtmFiscaloria.h"
#include "framework/ListaCombo.h"
#include "framework/services/Services.h"
#include "janelas/comum/EscolhaTodos.h"
#include "system/udtmSistema.h"

TfrmCobrancaImpressao::TfrmCobrancaImpressao(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TmstMaster(QStringLiteral("frmCobrancaImpressao"), parent)
    , m_ui(std::make_unique<Ui::ufrmCobrancaImpressao>())
    , m_impressao(sistema, fiscaloria)
{
    m_ui->setupUi(conteudo());
    setWindowTitle(QStringLiteral("Impressão de Cobrança"));
    // Each dataset is opened only when it is not already active, and is left open afterwards.
    for (Dataset *ds : { sistema.tblEmpresa, fiscaloria.tblContasCorrente, fiscaloria.tblFormasRecebimento })
        if (!ds->isActive())
            ds->open();
    auto &u = *m_ui;
    // When its "all" box is ticked, the choice yields 0 in EntradasDaJanela, meaning no filter.
    m_clientes = new EscolhaTodos(
        u.edtClientes, u.chkClientes, fiscaloria.tblClientes, QStringLiteral("ID_CLIENTE"), QStringLiteral("TX_NOME"));
    m_centrosCusto = new EscolhaTodos(u.edtCentrosCusto, u.chkCentrosCusto, fiscaloria.tblCentrosCusto,
        QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("TX_TITULO"));
    PreencherCombo(
        u.edtContaCorrente, fiscaloria.tblContasCorrente, QStringLiteral("ID_PLANOCONTA"), QStringLiteral("TX_TITULO"));
    PreencherCombo(u.edtFormaRecebimento, fiscaloria.tblFormasRecebimento, QStringLiteral("ID_FORMARECEBIMENTO"),
        QStringLiteral("TX_DESCRICAO"));
    // "Conforme a conta" maps to Nenhum, which leaves TipoCobranca and Documento as they came in
    // Entradas.
    const std::pair<const char *, TipoRelatorioCobranca> documentos[]
        = { { "Conforme a conta", TipoRelatorioCobranca::Nenhum }, { "Boleto", TipoRelatorioCobranca::Boleto },
              { "Carnê", TipoRelatorioCobranca::Carne }, { "Recibo", TipoRelatorioCobranca::Recibo },
              { "Duplicata", TipoRelatorioCobranca::Duplicata } };
    for (const auto &[texto, tipo] : documentos)
        u.edtDocumento->addItem(QString::fromUtf8(texto), int(tipo));
    connect(u.btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
}

TfrmCobrancaImpressao::~TfrmCobrancaImpressao() = default;

bool TfrmCobrancaImpressao::Abrir(
    const EntradasCobranca &entradas, TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, QWidget *parent)
{
    TfrmCobrancaImpressao janela(sistema, fiscaloria, parent);
    janela.Entradas = entradas;
    return janela.btnVisualizarClick();
}

EntradasCobranca TfrmCobrancaImpressao::DoMenu()
{
    EntradasCobranca e;
    // Mode 'S' is the one btnVisualizarClick checks for a chosen current account.
    e.ModoSelecao = u'S';
    e.AcaoCobranca = u'I';
    e.TipoCobranca = u'C';
    return e;
}

EntradasCobranca TfrmCobrancaImpressao::EntradasDaJanela() const
{
    EntradasCobranca e = Entradas;
    const auto &u = *m_ui;
    // 0 stands for "all" for both clients and cost centres.
    e.IdCliente = m_clientes->todos() ? 0 : m_clientes->id();
    e.IdCentroCusto = m_centrosCusto->todos() ? 0 : m_centrosCusto->id();
    // An index of 0, or no selection, counts as no account and gives 0.
    e.IdContaCorrente = u.edtContaCorrente->currentIndex() > 0 ? u.edtContaCorrente->currentData().toInt() : 0;
    e.DataInicial = Formats::parseDate(u.edtDataInicial->text());
    e.DataFinal = Formats::parseDate(u.edtDataFinal->text());
    e.ContraApresentacao = u.chkContraApresentacao->isChecked();
    e.Comprovante = u.chkComprovante->isChecked();
    const auto documento = TipoRelatorioCobranca(u.edtDocumento->currentData().toInt());
    // Duplicata sets TipoCobranca 'D' and leaves Documento unchanged; any other type except Nenhum
    // sets 'C' and that document type.
    if (documento == TipoRelatorioCobranca::Duplicata) {
        e.TipoCobranca = u'D';
    } else if (documento != TipoRelatorioCobranca::Nenhum) {
        e.TipoCobranca = u'C';
        e.Documento = documento;
    }
    return e;
}

bool TfrmCobrancaImpressao::btnVisualizarClick()
{
    // By due date the receivables are those of one current account.
    if (Entradas.ModoSelecao == u'S' && m_ui->edtContaCorrente->currentIndex() <= 0) {
        Services::prompter().message(MessageType::Warning, QStringLiteral("Escolha a conta corrente."));
        m_ui->edtContaCorrente->setFocus();
        return false;
    }
    // Entradas of the printer are replaced on every preview, built from the caller's Entradas plus
    // the current widgets.
    m_impressao.Entradas = EntradasDaJanela();
    return m_impressao.Visualizar();
}
