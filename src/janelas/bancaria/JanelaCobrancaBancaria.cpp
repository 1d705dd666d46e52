/*
 * Edits the collection settings of a bank account. The constructor ensures the tables exist, fills
 * the account combo with active accounts (a null TP_SITUACAO counts as 'A'), binds a Dataset on
 * CRM_COBRANCA_CONTAS to the form through DataSource and DataBinding, and shows the fallback
 * percentages. Mostrar reopens that dataset for the combo's account and fills the layout and file
 * number, which come from CobrancaBancaria::Ler rather than the dataset. Gravar posts the form
 * edits, merges them into the stored configuration and saves through CobrancaBancaria::Gravar; the
 * dataset edit is then cancelled and the account shown again.
 */
#include "janelas/bancaria/JanelaCobrancaBancaria.h"

#include "ui_JanelaCobrancaBancaria.h"

#include "billing/bancaria/ConfiguracaoCobrancaBancaria.h"
#include "billing/comum/Consultas.h"
#include "data/Dataset.h"
#include "data/ValueConversion.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"
#include "framework/services/Services.h"
#include "system/udtmSistema.h"

#include <QFileDialog>

namespace {

// One row per account selected by :ID_CONTABANCARIA; the fields Gravar reads back and the TX_PASTA
// that EscolherPasta sets are among these columns.
const QString Colunas
    = QStringLiteral("SELECT ID_CONTABANCARIA, CD_CONVENIO, CD_CARTEIRA, TX_PASTA, NR_DIAS_PROTESTO, NR_DIAS_BAIXA, "
                     "PR_JUROS, PR_MULTA, PR_DESCONTO, NR_DIAS_DESCONTO FROM CRM_COBRANCA_CONTAS "
                     "WHERE ID_CONTABANCARIA = :ID_CONTABANCARIA");

// A null or blank value becomes nullopt, which the label built in the constructor presents as "use
// the financial configuration"; a typed 0 is still a value, distinct from blank.
std::optional<Money> Percentual(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return ValueConversion::toMoney(v);
}

} // namespace

JanelaCobrancaBancaria::JanelaCobrancaBancaria(TdtmSistema &sistema, QWidget *parent)
    : QDialog(parent)
    , m_sistema(sistema)
    , m_ui(std::make_unique<Ui::JanelaCobrancaBancaria>())
{
    m_ui->setupUi(this);
    Connection &banco = sistema.IBODatabase;
    // Run before any query here touches the collection tables.
    CobrancaBancaria::GarantirTabelas(banco);
    // Each item keeps the account id as its data and shows the trimmed description.
    for (const QVector<QVariant> &l : Consultas::Linhas(banco,
             QStringLiteral("SELECT ID_CONTABANCARIA, TX_DESCRICAO FROM FSC_CONTASBANCARIAS "
                            "WHERE COALESCE(TP_SITUACAO, 'A') = 'A' ORDER BY TX_DESCRICAO")))
        m_ui->cbxConta->addItem(l.value(1).toString().trimmed(), l.value(0).toInt());
    m_configuracao = new Dataset(&banco, this);
    m_configuracao->setSql(Colunas);
    m_fonte = new DataSource(m_configuracao, this);
    DataBinding::bind(this, m_fonte);
    // Called with an empty second argument to get the fallback percentages; the label is set once
    // and not refreshed per account.
    const CobrancaBancaria::Instrucoes padrao = CobrancaBancaria::InstrucoesEfetivas(banco, {});
    m_ui->lblPadrao->setText(
        QStringLiteral("Percentuais em branco usam os da configuração financeira: juros de %1% "
                       "ao dia, multa de %2% e desconto de %3%.")
            .arg(padrao.percentualJuros.toDisplayString(2), padrao.percentualMulta.toDisplayString(2),
                padrao.percentualDesconto.toDisplayString(2)));
    // MostrarConta drives this too: findData gives -1 for an unknown id, clearing the selection,
    // and Mostrar then sees currentData().toInt() as 0.
    connect(m_ui->cbxConta, &QComboBox::currentIndexChanged, this, &JanelaCobrancaBancaria::Mostrar);
    connect(m_ui->btnPasta, &QToolButton::clicked, this, &JanelaCobrancaBancaria::EscolherPasta);
    connect(m_ui->btnGravar, &QPushButton::clicked, this, &JanelaCobrancaBancaria::Gravar);
    connect(m_ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    Mostrar();
}

JanelaCobrancaBancaria::~JanelaCobrancaBancaria() = default;

void JanelaCobrancaBancaria::MostrarConta(int idContaBancaria)
{
    m_ui->cbxConta->setCurrentIndex(m_ui->cbxConta->findData(idContaBancaria));
}

void JanelaCobrancaBancaria::Mostrar()
{
    // With no account in the combo, conta is 0, the dataset is opened with 0 and the instruction
    // group and "Gravar" are disabled below.
    const int conta = m_ui->cbxConta->currentData().toInt();
    // Closed before the parameter changes so the reopen uses the new account.
    m_configuracao->close();
    m_configuracao->setParam(QStringLiteral("ID_CONTABANCARIA"), conta);
    m_configuracao->open();
    const ConfiguracaoCobrancaBancaria c = CobrancaBancaria::Ler(m_sistema.IBODatabase, conta);
    // Combo index 0 means no layout, 1 CNAB 240 and 2 CNAB 400; any layout other than 240 shows as
    // index 2. Gravar maps the indices back the same way.
    m_ui->cbxLayout->setCurrentIndex(!c.layout ? 0 : *c.layout == Cnab::Layout::Cnab240 ? 1 : 2);
    // A file number of 0 or less is shown as "nenhum".
    m_ui->lblSequencia->setText(c.sequencia > 0 ? QString::number(c.sequencia) : QStringLiteral("nenhum"));
    const bool temConta = m_ui->cbxConta->count() > 0;
    for (QWidget *w : { static_cast<QWidget *>(m_ui->grpInstrucoes), static_cast<QWidget *>(m_ui->btnGravar) })
        w->setEnabled(temConta);
}

void JanelaCobrancaBancaria::EscolherPasta()
{
    const QString pasta
        = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta dos arquivos"), m_ui->edtPasta->text());
    // Nothing changes when the dialog is cancelled or the source cannot enter edit; the chosen
    // folder is saved only by a later Gravar.
    if (pasta.isEmpty() || !m_fonte->enterEdit())
        return;
    m_configuracao->setValue(QStringLiteral("TX_PASTA"), pasta);
}

bool JanelaCobrancaBancaria::Gravar()
{
    // Posts the bound fields into the dataset; on failure this returns false with no message of
    // its own.
    if (!m_fonte->updateRecord())
        return false;
    const Dataset &d = *m_configuracao;
    const auto inteiro = [&d](const char *campo) { return d.value(QLatin1String(campo)).toInt(); };
    // The stored configuration is read first so fields this form does not edit, such as the file
    // number, keep their values.
    ConfiguracaoCobrancaBancaria c
        = CobrancaBancaria::Ler(m_sistema.IBODatabase, m_ui->cbxConta->currentData().toInt());
    const int layout = m_ui->cbxLayout->currentIndex();
    // Inverse of the index mapping in Mostrar: 1 gives CNAB 240, 2 CNAB 400, anything else no
    // layout.
    c.layout = layout == 1 ? std::optional(Cnab::Layout::Cnab240)
        : layout == 2      ? std::optional(Cnab::Layout::Cnab400)
                           : std::nullopt;
    c.convenio = d.value(QStringLiteral("CD_CONVENIO")).toString().trimmed();
    c.carteira = d.value(QStringLiteral("CD_CARTEIRA")).toString().trimmed();
    c.pasta = d.value(QStringLiteral("TX_PASTA")).toString().trimmed();
    c.diasProtesto = inteiro("NR_DIAS_PROTESTO");
    c.diasBaixa = inteiro("NR_DIAS_BAIXA");
    c.diasDesconto = inteiro("NR_DIAS_DESCONTO");
    // A blank percentage is saved as nullopt, so the fallback applies to that account.
    c.percentualJuros = Percentual(d.value(QStringLiteral("PR_JUROS")));
    c.percentualMulta = Percentual(d.value(QStringLiteral("PR_MULTA")));
    c.percentualDesconto = Percentual(d.value(QStringLiteral("PR_DESCONTO")));
    const QString erro
        = CobrancaBancaria::Gravar(m_sistema.IBODatabase, c, m_sistema.IdUsuarioAtual, Services::clock().now());
    if (!erro.isEmpty()) {
        Services::prompter().message(MessageType::Warning, erro);
        return false;
    }
    // The dataset edit is dropped because the save went through CobrancaBancaria::Gravar; Mostrar
    // reopens it with the stored values.
    m_fonte->cancel();
    Mostrar();
    Services::prompter().message(
        MessageType::Information, QStringLiteral("Configuração de cobrança bancária gravada."));
    return true;
}
