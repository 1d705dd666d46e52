/*
 * Builds the settings window: two buttons, then a tab widget with pages from PaginaDesconto,
 * PaginaAcordos (only when its column exists) and PaginaPix. The data-aware controls are bound to
 * the settings dataset through dtsConfiguracao. Editar puts that dataset into append or edit on
 * each activation; Confirmar posts it and Cancelar drops it. AlterarCodigo goes through
 * AutorizacaoDesconto, which saves on its own, and then reconciles a pending insert with the row
 * that save may have created.
 */
#include "janelas/registros/ucadConfiguracao.h"

#include "billing/cobranca/AutorizacaoDesconto.h"
#include "billing/cobranca/ParcelasAcordo.h"
#include "data/Dataset.h"
#include "framework/AtivacaoJanela.h"
#include "framework/dataaware/DataLineEdit.h"
#include "framework/dataaware/DataLookupComboBox.h"
#include "framework/dataaware/DataSource.h"
#include "janelas/registros/PaginaPix.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TcadConfiguracao::TcadConfiguracao(TdtmSistema &sistema, Dataset &configuracao, Dataset &funcoes, QWidget *parent)
    : TmstMaster(QStringLiteral("cadConfiguracao"), parent, false)
    , m_sistema(sistema)
    , m_configuracao(configuracao)
{
    setWindowTitle(QStringLiteral("Configuração"));
    // Both datasets are opened before any control is bound. The lookup box needs the function
    // rows, and the fieldIndex check below needs the settings columns.
    if (!funcoes.isActive())
        funcoes.open();
    if (!configuracao.isActive())
        configuracao.open();
    // The source must exist before the pages are built, because DataLookupComboBox and
    // DataLineEdit receive it when they are constructed.
    dtsConfiguracao = new DataSource(this);
    dtsConfiguracao->setDataset(&configuracao);

    btnConfirmar = new QPushButton(QStringLiteral("Con&firmar"), conteudo());
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), conteudo());
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnConfirmar, &QPushButton::clicked, this, &TcadConfiguracao::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, &TcadConfiguracao::Cancelar);

    pcConfiguracao = new QTabWidget(conteudo());
    auto *funcionarios = new QWidget(pcConfiguracao);
    pcConfiguracao->addTab(funcionarios, QStringLiteral("Funcionários"));
    cbxFuncaoAtendente = new DataLookupComboBox(dtsConfiguracao, QStringLiteral("ID_FUNCAO_ATENDENTE"), funcionarios);
    cbxFuncaoAtendente->setObjectName(QStringLiteral("cbxFuncaoAtendente"));
    cbxFuncaoAtendente->setLookup(&funcoes, QStringLiteral("ID_FUNCAO"), QStringLiteral("TX_DESCRICAO"));
    cbxFuncaoAtendente->setMinimumContentsLength(25);
    auto *campos = new QFormLayout(funcionarios);
    campos->addRow(QStringLiteral("Função Atendente"), cbxFuncaoAtendente);
    // PaginaDesconto and PaginaAcordos fill the member fields of their pages. When the Acordos
    // page is skipped, edtMaximoParcelas stays nullptr.
    pcConfiguracao->addTab(PaginaDesconto(), QStringLiteral("Desconto"));
    // A database made before the limit of instalments has no column for it
    // (the default is then the limit).
    if (configuracao.fieldIndex(QStringLiteral("NR_MAXIMO_PARCELAS")) >= 0)
        pcConfiguracao->addTab(PaginaAcordos(), QStringLiteral("Acordos"));
    pagPix = new PaginaPix(sistema, pcConfiguracao);
    pcConfiguracao->addTab(pagPix, QStringLiteral("Pix"));

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(conteudo());
    layout->addLayout(botoes);
    layout->addWidget(pcConfiguracao, 1);
    // Editar runs on each activation. Because it returns early while editing, switching back to
    // the window keeps unsaved changes.
    new AtivacaoJanela(this, [this] { Editar(); });
    resize(560, 420);
}

QWidget *TcadConfiguracao::PaginaDesconto()
{
    auto *pagina = new QWidget(pcConfiguracao);
    // senha masks what is typed; the three code fields use it and the supervisor field does not.
    const auto campo = [pagina](const char *nome, bool senha) {
        auto *e = new QLineEdit(pagina);
        e->setObjectName(QLatin1String(nome));
        if (senha)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edtSupervisor = campo("edtSupervisor", false);
    edtSupervisor->setPlaceholderText(QStringLiteral("vazio: digite o código atual"));
    edtCodigoAtual = campo("edtCodigoAtual", true);
    edtNovoCodigo = campo("edtNovoCodigo", true);
    edtRepetirCodigo = campo("edtRepetirCodigo", true);
    btnAlterarCodigo = new QPushButton(QStringLiteral("&Alterar Código"), pagina);
    btnAlterarCodigo->setObjectName(QStringLiteral("btnAlterarCodigo"));
    connect(btnAlterarCodigo, &QPushButton::clicked, this, &TcadConfiguracao::AlterarCodigo);
    auto *campos = new QFormLayout(pagina);
    campos->addRow(new QLabel(QStringLiteral("Código de autorização de desconto dos acordos"), pagina));
    campos->addRow(QStringLiteral("Supervisor"), edtSupervisor);
    campos->addRow(QStringLiteral("Código atual / Senha"), edtCodigoAtual);
    campos->addRow(QStringLiteral("Novo código"), edtNovoCodigo);
    campos->addRow(QStringLiteral("Repita o novo código"), edtRepetirCodigo);
    campos->addRow(btnAlterarCodigo);
    return pagina;
}

QWidget *TcadConfiguracao::PaginaAcordos()
{
    auto *pagina = new QWidget(pcConfiguracao);
    edtMaximoParcelas = new DataLineEdit(dtsConfiguracao, QStringLiteral("NR_MAXIMO_PARCELAS"), pagina);
    edtMaximoParcelas->setObjectName(QStringLiteral("edtMaximoParcelas"));
    // The validator limits typed numbers to 1..ParcelasAcordo::Teto. The placeholder shows
    // MaximoPadrao while the field is empty.
    edtMaximoParcelas->setValidator(new QIntValidator(1, ParcelasAcordo::Teto, edtMaximoParcelas));
    edtMaximoParcelas->setPlaceholderText(QString::number(ParcelasAcordo::MaximoPadrao));
    edtMaximoParcelas->setToolTip(QStringLiteral("O número máximo de parcelas de um acordo (de 1 a %1; vazio: %2).")
                                      .arg(ParcelasAcordo::Teto)
                                      .arg(ParcelasAcordo::MaximoPadrao));
    auto *campos = new QFormLayout(pagina);
    campos->addRow(QStringLiteral("Máximo de parcelas do acordo"), edtMaximoParcelas);
    return pagina;
}

void TcadConfiguracao::AlterarCodigo()
{
    // The four texts go to AutorizacaoDesconto exactly as typed, without trimming.
    const bool trocado = AutorizacaoDesconto(m_sistema).TrocarCodigo(
        edtSupervisor->text(), edtCodigoAtual->text(), edtNovoCodigo->text(), edtRepetirCodigo->text());
    // The code fields are cleared whether or not the change succeeded, so no typed code is left in
    // the window. The supervisor stays filled after a failure, so a retry needs only the codes.
    for (QLineEdit *e : { edtCodigoAtual, edtNovoCodigo, edtRepetirCodigo })
        e->clear();
    if (!trocado)
        return;
    edtSupervisor->clear();
    // A table that was empty now has the row the code went into: the window
    // edits that row instead of adding a second one, keeping what was chosen.
    if (m_configuracao.state() == Dataset::State::Insert) {
        // Example: with an empty table, Editar appended a row (state Insert), and the code save
        // then stored a row of its own. cancel drops the appended row and refresh reads the stored
        // one. Editar then finds the table not empty and edits that row, and the attendant
        // function picked before is set again.
        const QString funcao = QStringLiteral("ID_FUNCAO_ATENDENTE");
        const QVariant escolhida = m_configuracao.value(funcao);
        m_configuracao.cancel();
        m_configuracao.refresh();
        Editar();
        if (!escolhida.isNull())
            m_configuracao.setValue(funcao, escolhida);
    }
}

void TcadConfiguracao::Editar()
{
    // Without this check, each activation would restart edit and throw away values typed earlier.
    if (m_configuracao.isEditing())
        return;
    // An empty table gets its single row here; otherwise the current row is edited.
    if (m_configuracao.isEmpty())
        m_configuracao.append();
    else
        m_configuracao.edit();
}

void TcadConfiguracao::Confirmar()
{
    // When post fails, the window stays open with the row still being edited.
    if (m_configuracao.post())
        close();
}

void TcadConfiguracao::Cancelar()
{
    // With an empty table, cancelling also drops the row appended by Editar.
    m_configuracao.cancel();
    close();
}
