/*
 * Adds a Ferramentas menu to the registry window. Its single item asks for a text file, runs
 * ImportacaoSegmentos on the grid's dataset with a progress window, and then refreshes the dataset
 * so the grid shows what was imported.
 */
#include "janelas/registros/ucadSegmentos.h"

#include "data/Dataset.h"
#include "framework/dataaware/DataSource.h"
#include "framework/services/Services.h"
#include "framework/ufrmGauge.h"
#include "registries/ImportacaoSegmentos.h"

#include <QLayout>
#include <QMenuBar>

TcadSegmentos::TcadSegmentos(const DescritorRegistro &descritor, const QList<QObject *> &modulos, QWidget *parent)
    : TcadRegistro(descritor, modulos, parent)
{
    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("mnuPrincipal"));
    QMenu *ferramentas = menu->addMenu(QStringLiteral("Ferramentas"));
    ferramentas->setObjectName(QStringLiteral("mnuFerramentas"));
    mnuImportarSegmentos = ferramentas->addAction(Titulo);
    mnuImportarSegmentos->setObjectName(QStringLiteral("mnuImportarSegmentos"));
    connect(mnuImportarSegmentos, &QAction::triggered, this, &TcadSegmentos::ImportarSegmentos);
    // The layout places the menu bar above the window's contents.
    layout()->setMenuBar(menu);
}

void TcadSegmentos::ImportarSegmentos()
{
    Dataset *segmentos = dtsDB->dataset();
    // With no dataset bound to the grid, nothing is asked or imported.
    if (!segmentos)
        return;
    const QString arquivo = Services::prompter().openFile(Titulo, Filtro, QStringLiteral("txt"));
    // An empty path means the file dialog was cancelled.
    if (arquivo.isEmpty())
        return;
    // The progress window closes (and is destroyed) when the import ends.
    auto *progresso = new TfrmGauge(this);
    progresso->setWindowTitle(TituloProgresso);
    ImportacaoSegmentos(*segmentos, *progresso).importarArquivo(arquivo);
    // Runs after the import returns, so the grid reads the rows the import wrote.
    segmentos->refresh();
}
