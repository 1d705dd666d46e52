/*
 * Builds a generic list registry from a DescritorRegistro. The constructor opens the listed
 * datasets, binds the edited one to the grid's source, builds the columns and keeps list editors
 * per column. Localizar resolves module and dataset names throughout, and Criar chooses the
 * subclass by the class name in the descriptor.
 */
#include "janelas/registros/ucadRegistro.h"

#include "data/Dataset.h"
#include "framework/ListaDelegate.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/DatasetTableModel.h"
#include "janelas/registros/ucadFuncoes.h"
#include "janelas/registros/ucadSegmentos.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

TcadRegistro::TcadRegistro(const DescritorRegistro &descritor, const QList<QObject *> &modulos, QWidget *parent)
    : TmstLista(descritor.componente(), parent, descritor.passoBase)
    , m_descritor(descritor)
    , m_modulos(modulos)
{
    setWindowTitle(descritor.titulo);
    // Names that resolve to nothing are skipped, and datasets already open are left alone.
    for (const NomeDataset &nome : descritor.abertos) {
        if (Dataset *ds = Localizar(modulos, nome); ds && !ds->isActive())
            ds->open();
    }
    // When the name is not found, the source gets nullptr and the grid has no dataset.
    dtsDB->setDataset(Localizar(modulos, descritor.editado));
    montarColunas();
    // The keys of m_listas are column positions in descriptor order, the same order montarColunas
    // gives the grid. The delegates are children of this window.
    for (int i = 0; i < descritor.colunas.size(); ++i) {
        if (descritor.colunas[i].editor == ColunaRegistro::Editor::Lista)
            m_listas.insert(i, new ListaDelegate(descritor.colunas[i].itens, this));
    }
    // The grid puts its own editors back whenever its rows are read again.
    connect(grdLista->tableModel(), &QAbstractItemModel::modelReset, this, &TcadRegistro::aplicarListas);
    // Applied once for the rows the grid already holds; the connection above covers later reads.
    aplicarListas();
}

TcadRegistro::~TcadRegistro()
{
    // The grid belongs to the base class and outlives this destructor body. Without the
    // disconnect, a reset during its teardown would call aplicarListas on a partly destroyed
    // object.
    disconnect(grdLista->tableModel(), nullptr, this, nullptr);
}

Dataset *TcadRegistro::Localizar(const QList<QObject *> &modulos, const NomeDataset &nome)
{
    for (QObject *modulo : modulos) {
        // Null modules are skipped, and the first module whose name matches is searched. findChild
        // also looks in nested children, and returns nullptr when the dataset is absent.
        if (modulo && modulo->objectName() == nome.modulo)
            return modulo->findChild<Dataset *>(nome.dataset);
    }
    return nullptr;
}

TcadRegistro *TcadRegistro::Criar(const DescritorRegistro &descritor, const QList<QObject *> &modulos, QWidget *parent)
{
    // Any class name not matched here gets the plain TcadRegistro.
    if (descritor.classe == QLatin1String("TcadFuncoes"))
        return new TcadFuncoes(descritor, modulos, parent);
    if (descritor.classe == QLatin1String("TcadSegmentos"))
        return new TcadSegmentos(descritor, modulos, parent);
    return new TcadRegistro(descritor, modulos, parent);
}

void TcadRegistro::montarColunas()
{
    const QFontMetrics metricas = grdLista->fontMetrics();
    const int caractere = metricas.horizontalAdvance(QLatin1Char('0'));
    QList<GridColumn> colunas;
    for (const ColunaRegistro &c : m_descritor.colunas) {
        GridColumn coluna;
        coluna.field = c.campo;
        coluna.title = c.titulo;
        // Never narrower than the title (one-character flag columns).
        coluna.width = qMax(c.largura * caractere, metricas.horizontalAdvance(c.titulo)) + 8;
        coluna.checkBox = c.editor == ColunaRegistro::Editor::Marcacao;
        if (c.editor == ColunaRegistro::Editor::Consulta) {
            coluna.keyField = c.campoChave;
            // The lookup dataset may be nullptr when its name is not found.
            coluna.lookup = Localizar(m_modulos, c.consulta);
            coluna.lookupKey = c.chaveConsulta;
            coluna.lookupDisplay = c.campoExibido;
        }
        colunas.append(coluna);
    }
    grdLista->setColumns(colunas);
    ajustarLargura(colunas);
}

void TcadRegistro::ajustarLargura(const QList<GridColumn> &colunas)
{
    // Wide enough for every column without a horizontal scroll bar, within
    // the screen.
    int largura = grdLista->verticalHeader()->sizeHint().width() + grdLista->verticalScrollBar()->sizeHint().width()
        + 2 * grdLista->frameWidth() + 48;
    for (const GridColumn &coluna : colunas)
        largura += coluna.width;
    // Example: columns summing to 1500 px on a screen with 1366 px available give 1326 px.
    if (const QScreen *tela = screen())
        largura = qMin(largura, tela->availableGeometry().width() - 40);
    // The window only widens and is never narrowed below its current width.
    resize(qMax(width(), largura), height());
}

void TcadRegistro::aplicarListas()
{
    // Each stored delegate is set again on its column after a reset.
    for (auto it = m_listas.cbegin(); it != m_listas.cend(); ++it)
        grdLista->setItemDelegateForColumn(it.key(), it.value());
}
