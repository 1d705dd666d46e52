/*
 * Builds the registration page of the prospect window and binds it to the prospects source. The
 * address lists, the document switch and the contacts grid are each set up by their own helper.
 * Valor reads the current record and is the one way the page sees field values: the e-mail button
 * and the address registry handlers both use it. The e-mail button is enabled or disabled again on
 * every record move and field change.
 */
#include "janelas/potenciais/PaginaCadastroPotencial.h"

#include "ui_PaginaCadastroPotencial.h"

#include "data/Dataset.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/LowerCaseValidator.h"
#include "framework/dataaware/PresentationSwitch.h"
#include "funcoes/uFuncoes.h"
#include "janelas/comum/PartesPessoas.h"
#include "relationship/CatalogoNomes.h"
#include "relationship/udtmRelvanta.h"

PaginaCadastroPotencial::PaginaCadastroPotencial(TdtmRelvanta &relvanta, DataSource *potenciais, QWidget *parent)
    : QWidget(parent)
    , m_potenciais(potenciais)
    , m_ui(std::make_unique<Ui::PaginaCadastroPotencial>())
{
    m_ui->setupUi(this);
    // Binding comes before the widgets get their options and lookups, and before the presentation
    // switch is built over the same source.
    DataBinding::bind(this, potenciais);
    Ui::PaginaCadastroPotencial &u = *m_ui;
    // Captions are shown and codes stored by position, so "Física" writes "F", the value the
    // presentation switch tests.
    u.cbxTipo->setOptions(
        { QStringLiteral("Física"), QStringLiteral("Jurídica") }, { QStringLiteral("F"), QStringLiteral("J") });
    // The profile is stored as ID_PERFIL and shown by its TX_DESCRICAO from the profiles registry.
    u.cbxPerfil->setLookup(relvanta.tblPerfisPotenciais, QStringLiteral("ID_PERFIL"), QStringLiteral("TX_DESCRICAO"));
    // Each validator is parented to its edit, which owns and deletes it.
    u.edtEmail->setValidator(new LowerCaseValidator(u.edtEmail));
    u.edtWebSite->setValidator(new LowerCaseValidator(u.edtWebSite));
    MontarEnderecos(relvanta);
    MontarApresentacao();

    // Both signals are needed: recordChanged follows moving to another prospect, fieldChanged
    // follows typing in the current one.
    connect(potenciais, &DataSource::recordChanged, this, &PaginaCadastroPotencial::AtualizarBotaoEmail);
    connect(potenciais, &DataSource::fieldChanged, this, &PaginaCadastroPotencial::AtualizarBotaoEmail);
    connect(u.btnEmail, &QPushButton::clicked, this, [this] { PartesPessoas::EnviarEmail(Valor("TX_EMAIL")); });

    // The contacts source must be taken before MontarContatos, which hands it to the shared
    // contacts setup.
    m_contatos = relvanta.dataSource(relvanta.tblPotenciaisContatos);
    MontarContatos();
    // Sets the button's first state, before any signal has fired.
    AtualizarBotaoEmail();
}

PaginaCadastroPotencial::~PaginaCadastroPotencial() = default;

// A new name typed goes into its registry: a district under the row's city,
// a city under the row's state.
void PaginaCadastroPotencial::MontarEnderecos(TdtmRelvanta &relvanta)
{
    Ui::PaginaCadastroPotencial &u = *m_ui;
    const QString nome = QStringLiteral("TX_NOME");
    u.cbxBairro->setList(relvanta.tblBairros, nome);
    u.cbxCidade->setList(relvanta.tblCidades, nome);
    u.cbxEstado->setList(relvanta.tblEstados, nome);
    u.cbxEstado->setUpperCase(true);
    u.cbxPais->setList(relvanta.tblPaises, nome);
    // The handlers keep a pointer to the registry module, so the module must outlive this page.
    TdtmRelvanta *r = &relvanta;
    // The city and state are read from the record when the new district is catalogued, so they
    // need to be filled in before the district is typed.
    u.cbxBairro->setCatalogueHandler([this, r](const QString &bairro) {
        CatalogoNomes(*r).IncluirBairro(bairro, Valor("TX_CIDADE"), Valor("TX_ESTADO"));
    });
    u.cbxCidade->setCatalogueHandler(
        [this, r](const QString &cidade) { CatalogoNomes(*r).IncluirCidade(cidade, Valor("TX_ESTADO")); });
    u.cbxEstado->setCatalogueHandler([r](const QString &estado) { CatalogoNomes(*r).IncluirEstado(estado); });
    u.cbxPais->setCatalogueHandler([r](const QString &pais) { CatalogoNomes(*r).IncluirPais(pais); });
}

void PaginaCadastroPotencial::MontarApresentacao()
{
    Ui::PaginaCadastroPotencial &u = *m_ui;
    // The switch watches TP_POTENCIAL against "F"; it is parented to this page and also handed out
    // through apresentacao(), where the window adds the header's name label.
    m_apresentacao = new PresentationSwitch(m_potenciais, QStringLiteral("TP_POTENCIAL"), QStringLiteral("F"), this);
    m_apresentacao->addLabel(u.lblDocumento, QStringLiteral("CPF"), QStringLiteral("CNPJ"));
    // Each edit pair is field and edit mask: a person edits TX_CPF with the CPF mask, any other
    // type TX_CNPJ with the CNPJ mask.
    m_apresentacao->addEdit(u.edtDocumento, { QStringLiteral("TX_CPF"), MascaraEdicaoCPF },
        { QStringLiteral("TX_CNPJ"), MascaraEdicaoCNPJ });
    m_apresentacao->addLabel(
        u.lblInscricao, QStringLiteral("Carteira Identidade"), QStringLiteral("Inscrição Estadual"));
    // The identity card and state registration have no mask.
    m_apresentacao->addEdit(u.edtInscricao, { QStringLiteral("TX_CI"), {} }, { QStringLiteral("TX_IE"), {} });
}

void PaginaCadastroPotencial::MontarContatos()
{
    Ui::PaginaCadastroPotencial &u = *m_ui;
    // The contacts navigator offers only inserting, deleting, posting and cancelling.
    u.navContatos->setVisibleButtons({ DataNavigator::Button::Insert, DataNavigator::Button::Delete,
        DataNavigator::Button::Post, DataNavigator::Button::Cancel });
    PartesPessoas::MontarContatos(m_contatos, u.navContatos, u.grdContatos, u.btnEnviarEmail);
}

QString PaginaCadastroPotencial::Valor(const char *coluna) const
{
    Dataset *ds = m_potenciais->dataset();
    // With no dataset or a closed one the result is empty; otherwise the text is trimmed, so a
    // value made only of spaces also reads as empty.
    return ds && ds->isActive() ? ds->value(QLatin1String(coluna)).toString().trimmed() : QString();
}

void PaginaCadastroPotencial::AtualizarBotaoEmail()
{
    // A blank or missing e-mail leaves the button disabled.
    m_ui->btnEmail->setEnabled(!Valor("TX_EMAIL").isEmpty());
}
