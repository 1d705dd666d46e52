/*
 * Builds the client selection page. The constructor fills the filter combos from lookup datasets
 * of the three data modules and binds the grid to the clients data source the caller passes in.
 * Situation is a fixed list. Neighbourhood, city and state are text combos left blank. Profile,
 * seller, store and segment are keyed combos, and their empty first item means no filter. The grid
 * shows name, trade name and a read-only check column for TP_SELECIONADO.
 */
#include "finance/janelas/PaginaSelecaoClientes.h"

#include "ui_PaginaSelecaoClientes.h"

#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"

PaginaSelecaoClientes::PaginaSelecaoClientes(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, TdtmMerka &merka,
                                             DataSource *clientes, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::PaginaSelecaoClientes>())
{
    m_ui->setupUi(this);
    Ui::PaginaSelecaoClientes &u = *m_ui;
    u.cbxSituacaoFiltro->addItems({QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos"),
                                   QStringLiteral("Bloqueados")});
    u.cbxBairroFiltro->setList(relvanta.tblBairros, QStringLiteral("TX_NOME"));
    u.cbxCidadeFiltro->setList(relvanta.tblCidades, QStringLiteral("TX_NOME"));
    u.cbxEstadoFiltro->setList(relvanta.tblEstados, QStringLiteral("TX_NOME"));
    u.cbxEstadoFiltro->setUpperCase(true);
    // Each text combo is blanked after its list is set, so it does not start on the list's first
    // name and no place filter is active when the page opens.
    for (DataTextComboBox *combo : {u.cbxBairroFiltro, u.cbxCidadeFiltro, u.cbxEstadoFiltro})
        combo->setEditText({});
    Preencher(u.cbxPerfilFiltro, relvanta.tblPerfisClientes, QStringLiteral("ID_PERFIL"), QStringLiteral("TX_DESCRICAO"));
    Preencher(u.cbxVendedorFiltro, merka.tblVendedores, QStringLiteral("ID_VENDEDOR"), QStringLiteral("TX_NOME"));
    Preencher(u.cbxLojaFiltro, fiscaloria.tblCentrosCusto, QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("TX_TITULO"));
    Preencher(u.cbxSegmentoFiltro, relvanta.tblSegmentos, QStringLiteral("ID_SEGMENTO"), QStringLiteral("TX_DESCRICAO"));

    // The selection and the marks come with their operations.
    for (QPushButton *botao : {u.btnSelecionar, u.btnMarcarTodos, u.btnDesmarcarTodos})
        botao->setEnabled(false);
    u.grdSelecao->setDataSource(clientes);
    GridColumn marca{QStringLiteral("TP_SELECIONADO"), QStringLiteral("Sel."), 40};
    marca.checkBox = true;
    marca.readOnly = true;
    u.grdSelecao->setColumns({{QStringLiteral("TX_NOME"), QStringLiteral("Nome"), 330},
                              {QStringLiteral("TX_FANTASIA"), QStringLiteral("Nome Fantasia"), 260},
                              marca});
}

PaginaSelecaoClientes::~PaginaSelecaoClientes() = default;

// An empty first item: nothing chosen.
void PaginaSelecaoClientes::Preencher(QComboBox *combo, Dataset *lista, const QString &chave, const QString &exibido)
{
    combo->clear();
    // The empty item carries key 0. A missing or inactive list leaves the combo with that item
    // alone.
    combo->addItem(QString(), 0);
    if (!lista || !lista->isActive())
        return;
    const int k = lista->fieldIndex(chave);
    const int e = lista->fieldIndex(exibido);
    // The loop stops at once when either field name is not found (fieldIndex below 0), so a
    // misnamed column yields only the empty item rather than rows of empty text.
    for (int linha = 0; k >= 0 && e >= 0 && linha < lista->recordCount(); ++linha)
        combo->addItem(lista->valueAt(linha, e).toString(), lista->valueAt(linha, k));
}
