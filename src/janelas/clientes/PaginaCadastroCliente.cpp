/*
 * Builds the registration page and binds its controls to the clients source. It fills the combos:
 * fixed type letters, the profile lookup, the on-demand name lists passed in by the window, and
 * the country list. A presentation switch keyed on TP_CLIENTE relabels and rebinds the document,
 * inscription and date fields. The e-mail button is re-evaluated on every record move and field
 * change, and the contacts grid runs over its own source built from the fiscaloria contacts table.
 */
#include "janelas/clientes/PaginaCadastroCliente.h"

#include "ui_PaginaCadastroCliente.h"

#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/LowerCaseValidator.h"
#include "framework/dataaware/PresentationSwitch.h"
#include "funcoes/uFuncoes.h"
#include "janelas/comum/PartesPessoas.h"
#include "relationship/udtmRelvanta.h"

PaginaCadastroCliente::PaginaCadastroCliente(
    TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, DataSource *clientes, const Listas &listas, QWidget *parent)
    : QWidget(parent)
    , m_clientes(clientes)
    , m_ui(std::make_unique<Ui::PaginaCadastroCliente>())
{
    m_ui->setupUi(this);
    DataBinding::bind(this, clientes);
    Ui::PaginaCadastroCliente &u = *m_ui;
    u.cbxTipo->setOptions(
        { QStringLiteral("Física"), QStringLiteral("Jurídica") }, { QStringLiteral("F"), QStringLiteral("J") });
    u.cbxPerfil->setLookup(relvanta.tblPerfisClientes, QStringLiteral("ID_PERFIL"), QStringLiteral("TX_DESCRICAO"));
    u.cbxBairro->setListOnDemand(listas.bairros, QStringLiteral("TX_BAIRRO"));
    u.cbxCidade->setListOnDemand(listas.cidades, QStringLiteral("TX_CIDADE"));
    u.cbxEstado->setListOnDemand(listas.estados, QStringLiteral("TX_ESTADO"));
    u.cbxEstado->setUpperCase(true);
    u.cbxPais->setList(relvanta.tblPaises, QStringLiteral("TX_NOME"));
    u.edtEmail->setValidator(new LowerCaseValidator(u.edtEmail));
    u.edtWebSite->setValidator(new LowerCaseValidator(u.edtWebSite));

    // The switch compares TP_CLIENTE with "F": on a match the first item of each pair below
    // applies (CPF with its mask), otherwise the second (CNPJ with its mask).
    m_apresentacao = new PresentationSwitch(clientes, QStringLiteral("TP_CLIENTE"), QStringLiteral("F"), this);
    m_apresentacao->addLabel(u.lblDocumento, QStringLiteral("CPF"), QStringLiteral("CNPJ"));
    m_apresentacao->addEdit(u.edtDocumento, { QStringLiteral("TX_CPF"), MascaraEdicaoCPF },
        { QStringLiteral("TX_CNPJ"), MascaraEdicaoCNPJ });
    m_apresentacao->addLabel(
        u.lblInscricao, QStringLiteral("Carteira Identidade"), QStringLiteral("Inscrição Estadual"));
    // Unlike the document field, the inscription and date fields pass an empty second element in
    // both presentations, so only the bound column changes.
    m_apresentacao->addEdit(u.edtInscricao, { QStringLiteral("TX_CI"), {} }, { QStringLiteral("TX_IE"), {} });
    m_apresentacao->addLabel(u.lblData, QStringLiteral("Data Nascimento"), QStringLiteral("Data de Fundação"));
    m_apresentacao->addEdit(u.edtData, { QStringLiteral("DT_NASCIMENTO"), {} }, { QStringLiteral("DT_FUNDACAO"), {} });

    // Reacting to field changes as well as record moves means typing an address enables the button
    // without leaving the client.
    connect(clientes, &DataSource::recordChanged, this, &PaginaCadastroCliente::AtualizarBotaoEmail);
    connect(clientes, &DataSource::fieldChanged, this, &PaginaCadastroCliente::AtualizarBotaoEmail);
    // The address is read from the row when the button is clicked; nothing is cached when the page
    // is built.
    connect(u.btnEmail, &QPushButton::clicked, this,
        [this] { PartesPessoas::EnviarEmail(m_clientes->dataset()->value(QStringLiteral("TX_EMAIL")).toString()); });

    // The contacts source must exist before MontarContatos, which hands it to the shared people
    // parts together with the navigator, grid and e-mail button.
    m_contatos = new DataSource(fiscaloria.tblClientesContatos, this);
    MontarContatos();
    // Run once here so the button starts in the right state before any signal arrives.
    AtualizarBotaoEmail();
}

PaginaCadastroCliente::~PaginaCadastroCliente() = default;

void PaginaCadastroCliente::MontarContatos()
{
    Ui::PaginaCadastroCliente &u = *m_ui;
    PartesPessoas::MontarContatos(m_contatos, u.navContatos, u.grdContatos, u.btnEnviarEmail);
}

void PaginaCadastroCliente::AtualizarBotaoEmail()
{
    Dataset *ds = m_clientes->dataset();
    // Disabled when there is no dataset, when it is closed, or when the address is blank after
    // trimming; for example "  " leaves it disabled.
    m_ui->btnEmail->setEnabled(
        ds && ds->isActive() && !ds->value(QStringLiteral("TX_EMAIL")).toString().trimmed().isEmpty());
}
