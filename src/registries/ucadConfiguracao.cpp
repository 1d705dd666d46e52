/*
 * Builds the settings form over one configuration dataset, with a functions dataset as its lookup
 * list. The constructor opens both datasets and binds a lookup combo on ID_FUNCAO_ATENDENTE to the
 * functions' ID_FUNCAO and TX_DESCRICAO. It also hands Editar to AtivacaoJanela for window
 * activation. Editar puts the row in edit, and Confirmar and Cancelar post or cancel it, then
 * close.
 */
#include "registries/ucadConfiguracao.h"

#include "data/Dataset.h"
#include "framework/AtivacaoJanela.h"
#include "framework/dataaware/DataLookupComboBox.h"
#include "framework/dataaware/DataSource.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TcadConfiguracao::TcadConfiguracao(Dataset &configuracao, Dataset &funcoes, QWidget *parent)
    : TmstMaster(QStringLiteral("cadConfiguracao"), parent, false), m_configuracao(configuracao)
{
    setWindowTitle(QStringLiteral("Configuração"));
    // Both datasets are opened before the combo is bound, so the lookup has rows to show when the
    // form appears.
    if (!funcoes.isActive())
        funcoes.open();
    if (!configuracao.isActive())
        configuracao.open();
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

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(conteudo());
    layout->addLayout(botoes);
    layout->addWidget(pcConfiguracao, 1);
    new AtivacaoJanela(this, [this] { Editar(); });
    resize(420, 180);
}

void TcadConfiguracao::Editar()
{
    // Activating the window again while the row is already being edited keeps the pending changes
    // rather than restarting the edit.
    if (m_configuracao.isEditing())
        return;
    // An empty settings table gets its row appended; otherwise the current row is edited.
    if (m_configuracao.isEmpty())
        m_configuracao.append();
    else
        m_configuracao.edit();
}

void TcadConfiguracao::Confirmar()
{
    // When posting fails the window stays open, so the user can correct the value or cancel.
    if (m_configuracao.post())
        close();
}

void TcadConfiguracao::Cancelar()
{
    m_configuracao.cancel();
    close();
}
