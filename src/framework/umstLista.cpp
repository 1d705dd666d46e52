#include "framework/umstLista.h"

#include "data/Formats.h"
#include "framework/AtivacaoJanela.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DataSource.h"
#include "framework/services/Services.h"
#include "framework/umstMaster.h"
#include "framework/WindowContext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

TmstLista::TmstLista(const QString &nome, QWidget *parent) : QDialog(parent)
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
    using B = DataNavigator::Button;
    navPrincipal->setVisibleButtons({B::First, B::Last, B::Insert, B::Edit, B::Post, B::Cancel, B::Delete, B::Refresh});
    navPrincipal->setAction(B::Delete, [this] { Apagar(); });
    navPrincipal->setBeforeAction(B::Refresh, [this] {
        Atualizar();
        return true;
    });

    stbStatus = new QStatusBar(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatus->setSizeGripEnabled(false);
    pnlRegistros = new QLabel(this);
    pnlLivre = new QLabel(this);
    pnlAlteracao = new QLabel(QStringLiteral("USUARIO - DATA HORA"), this);
    stbStatus->addWidget(pnlRegistros, 1);
    stbStatus->addWidget(pnlLivre, 1);
    stbStatus->addWidget(pnlAlteracao, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo, 1);
    layout->addWidget(navPrincipal);
    layout->addWidget(stbStatus);
    layout->setContentsMargins(4, 4, 4, 0);

    connect(dtsDB, &DataSource::recordChanged, this, &TmstLista::dtsDBDataChange);
    connect(dtsDB, &DataSource::fieldChanged, this, &TmstLista::dtsDBDataChange);
    connect(dtsDB, &DataSource::dataReset, this, &TmstLista::dtsDBDataChange);
    new AtivacaoJanela(this, [this] {
        Atualizar();
    });
    Formulario::Marcar(nome);
    resize(640, 480);
}

void TmstLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Formulario::Centralizar(this);
}

void TmstLista::Atualizar()
{
    if (Dataset *ds = dtsDB->dataset(); ds && ds->isActive() && !ds->isEditing())
        ds->refresh();
}

void TmstLista::Apagar()
{
    Dataset *ds = dtsDB->dataset();
    if (!ds || Services::prompter().message(MessageType::Confirmation, QStringLiteral("Deseja apagar este registro?"),
                                            MessageButtons::YesNo)
                   != MessageAnswer::Yes)
        return;
    if (!ds->remove())
        Services::prompter().message(MessageType::Information,
                                     QStringLiteral("Este registro está sendo utilizado pelo sistema e não pode ser "
                                                    "apagado"));
}

void TmstLista::dtsDBDataChange()
{
    Dataset *ds = dtsDB->dataset();
    if (!ds)
        return;
    if (WindowContext *contexto = WindowContext::current())
        pnlAlteracao->setText(contexto->lastChangeText(*ds, 0));
    pnlRegistros->setText(QStringLiteral("Registros: ") + Formats::locale().toString(ds->recordCount()));
}

void TmstLista::keyPressEvent(QKeyEvent *event)
{
    // Esc is the focused control's business; it never closes the list.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TmstLista::closeEvent(QCloseEvent *event)
{
    if (dtsDB->isEditing()) {
        Services::prompter().message(MessageType::Information, MensagemPendentes);
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TmstLista::done(int resultado)
{
    if (dtsDB->isEditing()) {
        Services::prompter().message(MessageType::Information, MensagemPendentes);
        return;
    }
    QDialog::done(resultado);
}
