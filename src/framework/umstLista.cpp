/*
 * Builds the base list window: one grid over dtsDB with appending on moving down, a navigator
 * limited to eight buttons, and three status panels. Delete and Refresh go through a
 * ControleEdicao, which also writes the last change into pnlAlteracao and reloads the rows each
 * time the activation callback runs. The record count in pnlRegistros follows the changes dtsDB
 * signals. Closing is refused while changes are pending.
 */
#include "framework/umstLista.h"

#include "data/Formats.h"
#include "framework/AtivacaoJanela.h"
#include "framework/ControleEdicao.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DataSource.h"
#include "framework/services/Services.h"
#include "framework/umstMaster.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

TmstLista::TmstLista(const QString &nome, QWidget *parent, bool marcarFormulario)
    : QDialog(parent)
{
    setObjectName(nome);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    dtsDB = new DataSource(this);
    dtsDB->setObjectName(QStringLiteral("dtsDB"));
    auto *grupo = new QGroupBox(this);
    grdLista = new DataGrid(dtsDB, grupo);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    grdLista->setAppendOnDown(true);
    auto *layoutGrupo = new QVBoxLayout(grupo);
    layoutGrupo->addWidget(grdLista);
    navPrincipal = new DataNavigator(dtsDB, this);
    navPrincipal->setObjectName(QStringLiteral("navPrincipal"));
    navPrincipal->setFocusAfterEdit([this] { return grdLista; });
    using B = DataNavigator::Button;
    navPrincipal->setVisibleButtons(
        { B::First, B::Last, B::Insert, B::Edit, B::Post, B::Cancel, B::Delete, B::Refresh });
    navPrincipal->setAction(B::Delete, [this] { m_edicao->Apagar(); });
    // Refresh reloads through ControleEdicao and then returns true, so the navigator's own step
    // always goes on.
    navPrincipal->setBeforeAction(B::Refresh, [this] {
        m_edicao->Atualizar();
        return true;
    });

    stbStatus = new QStatusBar(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatus->setSizeGripEnabled(false);
    pnlRegistros = new QLabel(this);
    pnlLivre = new QLabel(this);
    // Placeholder text, shown until ControleEdicao writes the last change.
    pnlAlteracao = new QLabel(QStringLiteral("USUARIO - DATA HORA"), this);
    stbStatus->addWidget(pnlRegistros, 1);
    stbStatus->addWidget(pnlLivre, 1);
    stbStatus->addWidget(pnlAlteracao, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo, 1);
    layout->addWidget(navPrincipal);
    layout->addWidget(stbStatus);
    layout->setContentsMargins(4, 4, 4, 0);

    ControleEdicao::Parametros regras;
    regras.pendentes = MensagemPendentes;
    regras.apagarRecusado = QStringLiteral("Este registro está sendo utilizado pelo sistema e não pode ser apagado");
    m_edicao = new ControleEdicao(this, dtsDB, pnlAlteracao, regras);
    // Row moves, field edits and resets all recount, so the panel stays current whichever one
    // happened.
    connect(dtsDB, &DataSource::recordChanged, this, &TmstLista::dtsDBDataChange);
    connect(dtsDB, &DataSource::fieldChanged, this, &TmstLista::dtsDBDataChange);
    connect(dtsDB, &DataSource::dataReset, this, &TmstLista::dtsDBDataChange);
    new AtivacaoJanela(this, [this] { m_edicao->Atualizar(); });
    // A row added or opened for editing is typed straight into the grid.
    connect(navPrincipal, &DataNavigator::acted, this, [this](DataNavigator::Button botao) {
        if (botao != DataNavigator::Button::Insert && botao != DataNavigator::Button::Edit)
            return;
        grdLista->setFocus();
        const QModelIndex atual = grdLista->currentIndex();
        // An invalid current index has row -1, and qMax turns that into 0. With no current row the
        // grid lands on index (0, 0); otherwise it stays on its row, in column 0.
        grdLista->setCurrentIndex(grdLista->model()->index(qMax(atual.row(), 0), 0));
    });
    if (marcarFormulario)
        Formulario::Marcar(nome);
    resize(640, 480);
}

void TmstLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Formulario::Centralizar(this);
}

void TmstLista::dtsDBDataChange()
{
    // With no dataset the panel keeps its text. The count uses rowsKnown, formatted with the
    // separators of Formats::locale().
    if (Dataset *ds = dtsDB->dataset())
        pnlRegistros->setText(QStringLiteral("Registros: ") + Formats::locale().toString(ds->rowsKnown()));
}

void TmstLista::done(int resultado)
{
    // With changes pending the call returns without closing.
    if (m_edicao->SemPendencias())
        QDialog::done(resultado);
}
