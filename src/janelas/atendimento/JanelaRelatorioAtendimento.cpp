/*
 * Builds the attendance report window for the kind given by TipoAtendimento. The constructor opens
 * the company and configuration tables, then pairs each of the four filter combos with its "all"
 * box through EscolhaTodos; the record combo draws on the kind's list and key field. Every
 * non-spontaneous show resets the period. Visualizar reads the widgets into a
 * FiltroRelatorioAtendimento and passes it to a fresh RelatorioAtendimento.
 */
#include "janelas/atendimento/JanelaRelatorioAtendimento.h"

#include "ui_JanelaRelatorioAtendimento.h"

#include "data/Dataset.h"
#include "data/Formats.h"
#include "framework/services/Clock.h"
#include "framework/services/Services.h"
#include "janelas/comum/EscolhaTodos.h"
#include "relationship/atendimento/RelatorioAtendimento.h"
#include "relationship/atendimento/TipoAtendimento.h"
#include "relationship/udtmRelvanta.h"
#include "system/udtmSistema.h"

#include <QShowEvent>

TrelAtendimento::TrelAtendimento(const TipoAtendimento &tipo, const QString &nome, TdtmSistema &sistema,
    TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TmstMaster(nome, parent)
    , m_tipo(tipo)
    , m_sistema(sistema)
    , m_ui(std::make_unique<Ui::JanelaRelatorioAtendimento>())
{
    setWindowTitle(tipo.tituloRelatorio);
    m_ui->setupUi(conteudo());
    m_ui->grpRegistro->setTitle(tipo.grupoRegistro);
    // Each table is opened only when closed; one already open is left as it is.
    for (Dataset *ds : { sistema.tblEmpresa, relvanta.tblConfiguracao })
        if (!ds->isActive())
            ds->open();
    const QString descricao = QStringLiteral("TX_DESCRICAO");
    auto &u = *m_ui;
    m_acao = new EscolhaTodos(u.cbxAcao, u.chkAcao, relvanta.tblAcoes, QStringLiteral("ID_ACAO"), descricao);
    m_situacao = new EscolhaTodos(
        u.cbxSituacao, u.chkSituacao, relvanta.tblSituacoes, QStringLiteral("ID_SITUACAO"), descricao);
    // The record combo is keyed by tipo.chave, not by the tipo.codigo column that the attendance
    // grid shows.
    m_registro = new EscolhaTodos(
        u.cbxRegistro, u.chkRegistro, tipo.Lista(relvanta, fiscaloria), tipo.chave, QStringLiteral("TX_NOME"));
    m_atendente = new EscolhaTodos(u.cbxAtendente, u.chkAtendente, relvanta.tblAtendentes,
        QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("TX_NOME"), true);
    connect(u.btnVisualizar, &QPushButton::clicked, this, &TrelAtendimento::Visualizar);
}

TrelAtendimento::~TrelAtendimento() = default;

void TrelAtendimento::showEvent(QShowEvent *event)
{
    TmstMaster::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimized, and they
    // keep the dates the user typed. A show made by the program resets them.
    if (event->spontaneous())
        return;
    const QDate hoje = Services::clock().now().date();
    // The period runs from day 1 of the current month up to today, both written as dd/MM/yyyy.
    m_ui->edtInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    m_ui->edtFim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

FiltroRelatorioAtendimento TrelAtendimento::Filtro() const
{
    FiltroRelatorioAtendimento filtro;
    filtro.inicio = Formats::parseDate(m_ui->edtInicio->text());
    filtro.fim = Formats::parseDate(m_ui->edtFim->text());
    filtro.analitico = m_ui->rbAnalitico->isChecked();
    filtro.registro = m_registro->escolha();
    filtro.atendente = m_atendente->escolha();
    filtro.acao = m_acao->escolha();
    filtro.situacao = m_situacao->escolha();
    return filtro;
}

void TrelAtendimento::Visualizar()
{
    // A new report object is built on each click from the filter as the widgets show it at that
    // moment.
    RelatorioAtendimento(m_tipo, m_sistema).Visualizar(Filtro(), this);
}
