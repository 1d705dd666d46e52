/*
 * Builds the selection page. The situation filter has fixed entries; the neighbourhood, city and
 * state combos list relvanta names and start with empty text; four id combos are filled once from
 * their tables by Preencher. The grid shows the clients source with a read-only check-box column
 * over TP_SELECIONADO. Filtro reads every control into a FiltroClientes, turning the combos'
 * stored ids into numbers and the sale dates from day/month/year text.
 */
#include "janelas/clientes/PaginaSelecaoClientes.h"

#include "ui_PaginaSelecaoClientes.h"

#include "data/Dataset.h"
#include "finance/SelecaoClientes.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"

PaginaSelecaoClientes::PaginaSelecaoClientes(
    TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, TdtmMerka &merka, DataSource *clientes, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::PaginaSelecaoClientes>())
{
    m_ui->setupUi(this);
    Ui::PaginaSelecaoClientes &u = *m_ui;
    u.cbxSituacaoFiltro->addItems({ QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos"),
        QStringLiteral("Bloqueados") });
    u.cbxBairroFiltro->setList(relvanta.tblBairros, QStringLiteral("TX_NOME"));
    u.cbxCidadeFiltro->setList(relvanta.tblCidades, QStringLiteral("TX_NOME"));
    u.cbxEstadoFiltro->setList(relvanta.tblEstados, QStringLiteral("TX_NOME"));
    u.cbxEstadoFiltro->setUpperCase(true);
    // Clearing the edit text starts each filter empty instead of on the first name of its list.
    for (DataTextComboBox *combo : { u.cbxBairroFiltro, u.cbxCidadeFiltro, u.cbxEstadoFiltro })
        combo->setEditText({});
    Preencher(
        u.cbxPerfilFiltro, relvanta.tblPerfisClientes, QStringLiteral("ID_PERFIL"), QStringLiteral("TX_DESCRICAO"));
    Preencher(u.cbxVendedorFiltro, merka.tblVendedores, QStringLiteral("ID_VENDEDOR"), QStringLiteral("TX_NOME"));
    Preencher(
        u.cbxLojaFiltro, fiscaloria.tblCentrosCusto, QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("TX_TITULO"));
    Preencher(
        u.cbxSegmentoFiltro, relvanta.tblSegmentos, QStringLiteral("ID_SEGMENTO"), QStringLiteral("TX_DESCRICAO"));

    u.grdSelecao->setDataSource(clientes);
    GridColumn marca { QStringLiteral("TP_SELECIONADO"), QStringLiteral("Sel."), 40 };
    // The mark cannot be edited in place; it changes only through the grid's toggle handler, which
    // the client window sets.
    marca.checkBox = true;
    marca.readOnly = true;
    u.grdSelecao->setColumns({ { QStringLiteral("TX_NOME"), QStringLiteral("Nome"), 330 },
        { QStringLiteral("TX_FANTASIA"), QStringLiteral("Nome Fantasia"), 260 }, marca });
}

PaginaSelecaoClientes::~PaginaSelecaoClientes() = default;

// An empty first item: nothing chosen.
void PaginaSelecaoClientes::Preencher(QComboBox *combo, Dataset *lista, const QString &chave, const QString &exibido)
{
    combo->clear();
    // The empty item carries 0 as its data, so Filtro reads an id of 0 when nothing is chosen.
    combo->addItem(QString(), 0);
    // A missing or closed list leaves only the empty item.
    if (!lista || !lista->isActive())
        return;
    const int k = lista->fieldIndex(chave);
    const int e = lista->fieldIndex(exibido);
    // If either column is missing the loop body never runs, again leaving only the empty item.
    // Otherwise each row adds its shown text with its key as item data; a row (7, "Norte") becomes
    // the item "Norte" with data 7.
    for (int linha = 0; k >= 0 && e >= 0 && linha < lista->recordCount(); ++linha)
        combo->addItem(lista->valueAt(linha, e).toString(), lista->valueAt(linha, k));
}

FiltroClientes PaginaSelecaoClientes::Filtro() const
{
    const Ui::PaginaSelecaoClientes &u = *m_ui;
    FiltroClientes f;
    f.situacao
        = FiltroClientes::Situacao(u.cbxSituacaoFiltro->currentIndex() < 0 ? 0 : u.cbxSituacaoFiltro->currentIndex());
    f.nome = u.edtNomeFiltro->text();
    f.endereco = u.edtEnderecoFiltro->text();
    f.telefone = u.edtTelefoneFiltro->text();
    f.bairro = u.cbxBairroFiltro->currentText();
    f.cidade = u.cbxCidadeFiltro->currentText();
    f.estado = u.cbxEstadoFiltro->currentText();
    f.diaInicio = u.edtDiaInicio->text();
    f.diaTermino = u.edtDiaTermino->text();
    f.mesNascimento = u.edtMesNascimento->text();
    // The empty first item holds 0, so toInt gives 0 when nothing is chosen.
    f.idPerfil = u.cbxPerfilFiltro->currentData().toInt();
    f.idVendedor = u.cbxVendedorFiltro->currentData().toInt();
    f.idLoja = u.cbxLojaFiltro->currentData().toInt();
    f.idSegmento = u.cbxSegmentoFiltro->currentData().toInt();
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // A field that is blank or does not match dd/MM/yyyy exactly gives an invalid QDate.
    f.vendaInicio = QDate::fromString(u.edtVendaInicio->text(), formato);
    f.vendaFim = QDate::fromString(u.edtVendaFim->text(), formato);
    return f;
}
