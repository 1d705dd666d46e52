/*
 * The "Acordo" page, where an agreement is built over the debts the clerk marked for the current
 * client. The constructor shows the client's debts read-only, binds the instalments grid to the
 * agreement's own table, fills the account combos and wires the fields. Termos() turns the shared
 * client and debt datasets plus the typed fields into the terms that m_acordo simulates, confirms
 * or judges confirmable. Editing a fee or discount recomputes the agreement value, and leaving the
 * percentage turns it into a discount value first. Nearly every path ends in AtualizarConfirmar,
 * so the Confirm button always follows the current fields.
 */
#include "janelas/cobranca/PaginaAcordo.h"

#include "ui_PaginaAcordo.h"

#include "billing/cobranca/AutorizacaoDesconto.h"
#include "billing/cobranca/FormularioAcordo.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/CampoData.h"
#include "framework/CampoNumerico.h"
#include "framework/ListaCombo.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"
#include "framework/services/Services.h"
#include "system/udtmSistema.h"
#include "system/ufrmAutenticacao.h"

namespace {

// A field read without a warning: 0 when it cannot be read (the terms are
// then not readable and nothing is simulated or confirmed with them).
Money Dinheiro(const QLineEdit *campo, NumeroDigitado::Regra regra = NumeroDigitado::Valor)
{
    // An unreadable text gives zero Money with no warning, so callers check CamposLegiveis before
    // trusting these figures.
    return NumeroDigitado::Ler(campo->text(), regra).value_or(Money());
}

// Two decimal places for money; the discount percentage is shown with one.
QString Texto(Money valor, int casas = 2)
{
    return valor.toDisplayString(casas);
}

// Null datasets are skipped, and an already open one is not reopened.
void Abrir(Dataset *ds)
{
    if (ds && !ds->isActive())
        ds->open();
}

} // namespace

PaginaAcordo::PaginaAcordo(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, const AcoesCobranca &acoes,
    DataSource *clientes, DataSource *debitos, QWidget *parent)
    : QWidget(parent)
    , m_sistema(sistema)
    , m_fiscaloria(fiscaloria)
    , m_acoes(acoes)
    , m_acordo(sistema, fiscaloria)
    , m_fonteParcelas(new DataSource(m_acordo.tblParcelas, this))
    , m_ui(std::make_unique<Ui::PaginaAcordo>())
{
    // setupUi has to run first: every m_ui widget used below is created by it.
    m_ui->setupUi(this);
    DataBinding::bind(this, clientes);
    m_ui->wwDBGrid2->setDataSource(debitos);
    m_ui->wwDBGrid2->setReadOnly(true);
    // Each column is given as field name, header and width in pixels.
    m_ui->wwDBGrid2->setColumns({ { QStringLiteral("DT_VENCIMENTO"), QStringLiteral("Vencimento"), 95 },
        { QStringLiteral("VL_DOCUMENTO"), QStringLiteral("Valor"), 95 },
        { QStringLiteral("NR_DIAS_ATRASO"), QStringLiteral("Atraso"), 60 },
        { QStringLiteral("VL_CALCULO_JUROS"), QStringLiteral("Juros"), 90 },
        { QStringLiteral("VL_CALCULO_MULTA"), QStringLiteral("Multa"), 90 },
        { QStringLiteral("VL_CALCULO_DEBITO"), QStringLiteral("Débito"), 100 },
        { QStringLiteral("TP_SITUACAO"), QStringLiteral("Sit."), 40 } });
    // The simulation is changed through the fields and simulated again.
    m_ui->grdParcelas->setDataSource(m_fonteParcelas);
    // The instalments only show the simulation; they change when the fields are changed and the
    // simulation is run again.
    m_ui->grdParcelas->setReadOnly(true);
    m_ui->grdParcelas->setColumns({ { QStringLiteral("DT_VENCIMENTO"), QStringLiteral("Dt.Vencimento"), 100 },
        { QStringLiteral("VL_DOCUMENTO"), QStringLiteral("Vlr.Documento"), 110 },
        { Acordo::CampoDocumento, QStringLiteral("Documento"), 120 },
        { QStringLiteral("NR_PARCELA"), QStringLiteral("Nr.Parc."), 70 },
        { QStringLiteral("NR_PARCELAS"), QStringLiteral("Tot.Parc"), 70 },
        { QStringLiteral("TP_SITUACAO"), QStringLiteral("Sit."), 40 } });
    // One instalment unless the clerk types another count.
    m_ui->edtParcelas->setText(QStringLiteral("1"));
    CampoData::Mascarar(*m_ui->edtPrimeiroVencimento);
    PreencherListas();

    // These four fields recalculate the agreement value with warnings when left.
    for (QLineEdit *campo :
        { m_ui->edtTaxaCorreio, m_ui->edtTaxaBancaria, m_ui->edtValorDesconto, m_ui->edtJurosAcordo })
        connect(campo, &QLineEdit::editingFinished, this, &PaginaAcordo::Recalcular);
    // The percentage has its own handler, because it is converted into a discount value rather
    // than read as one.
    connect(m_ui->edtPercDesconto, &QLineEdit::editingFinished, this, &PaginaAcordo::RecalcularPercentual);
    // Any text change in any line edit of the page only re-evaluates the Confirm button; it does
    // not recalculate.
    for (QLineEdit *campo : findChildren<QLineEdit *>())
        connect(campo, &QLineEdit::textChanged, this, &PaginaAcordo::AtualizarConfirmar);
    for (QComboBox *lista : { m_ui->edtContaCorrente, m_ui->edtContaReceita })
        connect(lista, &QComboBox::currentIndexChanged, this, &PaginaAcordo::AtualizarConfirmar);
    // The bank account only matters when the charges go to a remittance, so it is enabled with the
    // box.
    connect(m_ui->edtIncluirRemessa, &QCheckBox::toggled, this, [this](bool marcado) {
        m_ui->edtContaCorrente->setEnabled(marcado);
        AtualizarConfirmar();
    });
    // The buttons: simulate, erase the simulation, confirm, print the agreement and print the
    // slips.
    connect(m_ui->btnRecebimentos, &QPushButton::clicked, this, &PaginaAcordo::Simular);
    connect(m_ui->SpeedButton6, &QPushButton::clicked, this, &PaginaAcordo::ApagarSimulacao);
    connect(m_ui->SpeedButton3, &QPushButton::clicked, this, &PaginaAcordo::Confirmar);
    connect(m_ui->SpeedButton5, &QPushButton::clicked, this, &PaginaAcordo::ImprimirAcordo);
    connect(m_ui->SpeedButton2, &QPushButton::clicked, this, &PaginaAcordo::ImprimirBoletos);
    // Sets the button's initial state, before any simulation exists.
    AtualizarConfirmar();
}

PaginaAcordo::~PaginaAcordo() = default;

void PaginaAcordo::PreencherListas()
{
    TdtmFiscaloria &f = m_fiscaloria;
    // The three tables must be open before their rows can fill the combos.
    for (Dataset *ds : { f.tblContasBancarias, f.tblContasReceitas, f.tblFormasRecebimento })
        Abrir(ds);
    PreencherCombo(m_ui->edtContaCorrente, f.tblContasBancarias, QStringLiteral("ID_CONTABANCARIA"),
        QStringLiteral("TX_DESCRICAO"));
    PreencherCombo(
        m_ui->edtContaReceita, f.tblContasReceitas, QStringLiteral("ID_PLANOCONTA"), QStringLiteral("TX_TITULO"));
    PreencherCombo(m_ui->edtCondicaoRecebimento, f.tblFormasRecebimento, QStringLiteral("ID_FORMARECEBIMENTO"),
        QStringLiteral("TX_DESCRICAO"));
    // The current bank account, as the defaults of the window give it.
    if (f.tblContasBancarias->isActive() && !f.tblContasBancarias->isEmpty())
        m_ui->edtContaCorrente->setCurrentIndex(
            m_ui->edtContaCorrente->findData(f.tblContasBancarias->value(QStringLiteral("ID_CONTABANCARIA"))));
}

// The interest field takes a monthly rate: a daily rate of 0.2 is shown as 6. The fees, discount
// and entry start at zero.
void PaginaAcordo::Padroes(Money jurosDia, const QDate &primeiroVencimento)
{
    m_ui->edtJurosAcordo->setText(NumeroDigitado::TextoTaxa(jurosDia * 30));
    for (QLineEdit *campo : { m_ui->edtTaxaCorreio, m_ui->edtTaxaBancaria, m_ui->edtValorDesconto, m_ui->edtEntrada })
        campo->setText(Texto(Money()));
    m_ui->edtPrimeiroVencimento->setText(CampoData::Texto(primeiroVencimento));
}

// Does nothing while a confirmed agreement of this client is on show. Otherwise it keeps the
// marked total, preselects the revenue account whose text is exactly "Acordo" when there is one,
// and recalculates without warnings.
void PaginaAcordo::Mostrar(Money debitosMarcados)
{
    if (MostraConfirmado())
        return;
    m_debitos = debitosMarcados;
    const int acordo = m_ui->edtContaReceita->findText(QStringLiteral("Acordo"));
    if (acordo >= 0)
        m_ui->edtContaReceita->setCurrentIndex(acordo);
    Calcular(false);
}

void PaginaAcordo::LimparSituacao()
{
    // The status of a confirmed agreement is kept.
    if (!MostraConfirmado())
        m_ui->txtSituacao->clear();
}

// The agreement just confirmed stays on the page with its figures while its
// client is the current one: its debts have left the listing, and the
// totals of the listing are not its totals.
bool PaginaAcordo::MostraConfirmado() const
{
    return m_acordo.Confirmado() && m_acordo.IdCliente() == Termos().cliente.idCliente;
}

TermosAcordo PaginaAcordo::Termos() const
{
    const Dataset &cliente = *m_fiscaloria.tblClientes;
    const Dataset &debitos = *m_fiscaloria.tblClientesRecebimentos;
    TermosAcordo t;
    // With no current client row, t.cliente keeps its defaults.
    if (cliente.isActive() && !cliente.isEmpty())
        t.cliente = { cliente.value(QStringLiteral("ID_CLIENTE")).toInt(),
            cliente.value(QStringLiteral("CD_CLIENTE")).toString(),
            cliente.value(QStringLiteral("ID_PLANOCONTA")).toInt() };
    // Debts are marked by "S" in TP_PRIORIDADE; the key and mark columns are looked up once for
    // the loop.
    const int chave = debitos.fieldIndex(QStringLiteral("ID_RECEBIMENTO"));
    const int marca = debitos.fieldIndex(QStringLiteral("TP_PRIORIDADE"));
    // An inactive listing gives no debts, because the loop condition fails at once.
    for (int i = 0; debitos.isActive() && i < debitos.recordCount(); ++i)
        if (debitos.valueAt(i, marca).toString() == QLatin1String("S"))
            t.debitos << debitos.valueAt(i, chave).toInt();
    // The order is the marked total, discount, bank fee and mail fee, as in Calcular.
    t.valor = { m_debitos, Dinheiro(m_ui->edtValorDesconto), Dinheiro(m_ui->edtTaxaBancaria),
        Dinheiro(m_ui->edtTaxaCorreio) };
    t.entrada = Dinheiro(m_ui->edtEntrada);
    // A count that is not a number becomes 0.
    t.parcelas = m_ui->edtParcelas->text().trimmed().toInt();
    t.jurosMes = Dinheiro(m_ui->edtJurosAcordo, NumeroDigitado::Taxa);
    t.primeiroVencimento = CampoData::LerCalado(*m_ui->edtPrimeiroVencimento).value_or(QDate());
    t.incluirRemessa = m_ui->edtIncluirRemessa->isChecked();
    const QVariant conta = m_ui->edtContaCorrente->currentData();
    t.idContaBancaria = conta.toInt();
    // Without a chosen bank account, its plan account and description stay empty.
    if (t.idContaBancaria != 0) {
        t.idPlanoContaBanco
            = m_fiscaloria.tblContasBancarias
                  ->lookupValue(QStringLiteral("ID_CONTABANCARIA"), conta, QStringLiteral("ID_PLANOCONTA"))
                  .toInt();
        t.descricaoBanco = m_ui->edtContaCorrente->currentText();
    }
    // The slip fine comes from the configuration's PR_MULTA, or zero when there is no
    // configuration row.
    t.multaBoleto = m_fiscaloria.tblConfiguracao->isActive() && !m_fiscaloria.tblConfiguracao->isEmpty()
        ? Money::fromStoredDouble(m_fiscaloria.tblConfiguracao->value(QStringLiteral("PR_MULTA")).toDouble())
        : Money();
    return t;
}

int PaginaAcordo::IdContaReceita() const
{
    // Gives 0 when no revenue account is selected.
    return m_ui->edtContaReceita->currentData().toInt();
}

QList<PaginaAcordo::CampoNumero> PaginaAcordo::CamposNumericos() const
{
    using namespace NumeroDigitado;
    const Ui::PaginaAcordo &u = *m_ui;
    // Each entry is the field, the name used in warnings, and whether it is read as a value or as
    // a rate.
    return { { u.edtTaxaCorreio, QStringLiteral("Tx.Correio"), Valor },
        { u.edtTaxaBancaria, QStringLiteral("Tx.Bancária"), Valor },
        { u.edtValorDesconto, QStringLiteral("Valor Desc."), Valor },
        { u.edtEntrada, QStringLiteral("Valor Entrada"), Valor },
        { u.edtJurosAcordo, QStringLiteral("(%) Juros"), Taxa } };
}

// Stops at the first unreadable field; with avisar the clerk is told which one. The first due date
// is checked last.
bool PaginaAcordo::CamposLegiveis(bool avisar) const
{
    for (const CampoNumero &c : CamposNumericos()) {
        const bool lido = avisar ? LerCampoNumerico(*c.campo, c.nome, c.regra).has_value()
                                 : LerCampoNumericoCalado(*c.campo, c.regra).has_value();
        if (!lido)
            return false;
    }
    QLineEdit &vencimento = *m_ui->edtPrimeiroVencimento;
    return avisar ? CampoData::Ler(vencimento, QStringLiteral("Primeiro Vencimento")).has_value()
                  : CampoData::LerCalado(vencimento).has_value();
}

void PaginaAcordo::Recalcular()
{
    // Recalculation with warnings, for the fields the clerk leaves.
    Calcular(true);
}

// A field that cannot be read leaves the figures as they were.
void PaginaAcordo::Calcular(bool avisar)
{
    // The Confirm button is still updated, since an unreadable field may have to disable it.
    if (!CamposLegiveis(avisar))
        return AtualizarConfirmar();
    ValorAcordo valor { m_debitos, Dinheiro(m_ui->edtValorDesconto), Dinheiro(m_ui->edtTaxaBancaria),
        Dinheiro(m_ui->edtTaxaCorreio) };
    // A non-empty refusal resets the discount to zero, both in the value used and in its field,
    // before the value is shown.
    const QString recusa = valor.Validar();
    if (!recusa.isEmpty()) {
        Services::prompter().message(MessageType::Warning, recusa);
        valor.desconto = Money();
        m_ui->edtValorDesconto->setText(Texto(Money()));
    }
    m_ui->edtValorAcordo->setText(Texto(valor.Valor()));
    // The percentage is shown only for a positive agreement value.
    if (valor.Valor() > Money())
        MostrarPercentual(valor.PercentualDesconto());
    AtualizarConfirmar();
}

// The percentage is shown rounded; the discount value is what counts.
void PaginaAcordo::MostrarPercentual(Money percentual)
{
    // Kept so that RecalcularPercentual can tell this text apart from one the clerk typed.
    m_percentualMostrado = Texto(percentual, 1) + QLatin1Char('%');
    m_ui->edtPercDesconto->setText(m_percentualMostrado);
}

// Leaving "(%) Desc." without typing changes nothing.
void PaginaAcordo::RecalcularPercentual()
{
    QLineEdit &campo = *m_ui->edtPercDesconto;
    if (campo.text() == m_percentualMostrado)
        return;
    // An unreadable percentage is warned about and leaves the discount as it was.
    const std::optional<Money> percentual = LerCampoNumerico(campo, QStringLiteral("(%) Desc."), NumeroDigitado::Taxa);
    if (!percentual)
        return;
    // Turns the percentage into a discount value over the marked total; Recalcular then validates
    // it like a typed one.
    m_ui->edtValorDesconto->setText(Texto(ValorAcordo::DescontoDoPercentual(m_debitos, *percentual)));
    Recalcular();
}

void PaginaAcordo::Simular()
{
    if (!CamposLegiveis(true))
        return AtualizarConfirmar();
    // The status changes only when the simulation succeeds.
    if (m_acordo.Simular(Termos()) == Acordo::Resultado::Feito)
        m_ui->txtSituacao->setText(EmSimulacao);
    AtualizarConfirmar();
}

void PaginaAcordo::ApagarSimulacao()
{
    const TermosAcordo t = Termos();
    m_acordo.ApagarSimulacao(t.cliente.idCliente);
    // The status of a confirmed agreement stays even after the simulation is erased.
    if (!m_acordo.Confirmado())
        m_ui->txtSituacao->clear();
    AtualizarConfirmar();
}

void PaginaAcordo::Confirmar()
{
    if (!CamposLegiveis(true))
        return AtualizarConfirmar();
    const TermosAcordo termos = Termos();
    const QString observacao = m_ui->memObservacao->toPlainText();
    // Confirmation needs the revenue account as well as the terms.
    if (m_acordo.Confirmar(termos, observacao, IdContaReceita()) != Acordo::Resultado::Feito) {
        // A failed confirmation that carries a discount and no observation moves the focus to the
        // observation.
        if (termos.valor.desconto > Money() && observacao.trimmed().isEmpty())
            m_ui->memObservacao->setFocus();
        return AtualizarConfirmar();
    }
    // The debts closed leave the listing (its totals clear the status).
    m_fiscaloria.tblClientesRecebimentos->refresh();
    m_ui->txtSituacao->setText(Confirmado);
    AtualizarConfirmar();
    // The entry is settled at once; the instalments go to the slips.
    if (m_acordo.IdEntrada() != 0) {
        if (m_acoes.abrirBaixa) {
            m_acoes.abrirBaixa(this, m_acordo.IdEntrada());
            // The grid shows the entry as the settlement left it.
            if (m_acordo.tblParcelas->isActive())
                m_acordo.tblParcelas->refresh();
        } else
            Indisponivel(QStringLiteral("Baixa de Recebimentos"));
    }
    // The slips are printed only when the clerk answers Yes.
    if (Services::prompter().message(MessageType::Confirmation, PerguntaBoletos, MessageButtons::YesNo)
        == MessageAnswer::Yes)
        ImprimirBoletos();
}

void PaginaAcordo::ImprimirAcordo()
{
    // Previews the printed agreement from the current client row and m_acordo.
    FormularioAcordo formulario(m_sistema, *m_fiscaloria.tblClientes, m_acordo);
    formulario.Visualizar(this);
}

void PaginaAcordo::ImprimirBoletos()
{
    if (!m_acoes.imprimirCobranca)
        return Indisponivel(QStringLiteral("Impressão de Cobrança"));
    // Prints the client's charges under the kind "DEB".
    m_acoes.imprimirCobranca(this, Termos().cliente.idCliente, QStringLiteral("DEB"));
}

void PaginaAcordo::Autorizar()
{
    // The discount fields become writable only after the dialog is accepted and the credentials
    // pass AutorizacaoDesconto.
    TfrmAutenticacao autenticacao(this);
    if (autenticacao.exec() != QDialog::Accepted)
        return;
    if (!AutorizacaoDesconto(m_sistema).Autorizar(autenticacao.usuario(), autenticacao.senha())) {
        Services::prompter().message(MessageType::Warning, AutorizacaoDesconto::MensagemRecusada);
        return;
    }
    m_autorizado = true;
    m_ui->edtValorDesconto->setReadOnly(false);
    m_ui->edtPercDesconto->setReadOnly(false);
    Services::prompter().message(MessageType::Information, AutorizacaoDesconto::MensagemAutorizado);
}

void PaginaAcordo::AtualizarConfirmar()
{
    // The fields are read silently here, so that this can run on every keystroke without warnings.
    m_ui->SpeedButton3->setEnabled(CamposLegiveis(false) && m_acordo.PodeConfirmar(Termos()));
}

void PaginaAcordo::Indisponivel(const QString &funcao)
{
    // Tells the clerk that the named function is not available from this window.
    Services::prompter().message(MessageType::Information, AcoesCobranca::MensagemIndisponivel.arg(funcao));
}
