/*
 * Builds the selection page: the situation, text, address and registry filters, and the read-only
 * grid of loaded prospects with their mark column. Filtro turns the current filter widgets into a
 * FiltroPotenciais for the window to run. Recarregar fills the segment, activity and profile lists
 * again, at build time and whenever the window has shown a registry.
 */
#include "janelas/potenciais/PaginaSelecaoPotenciais.h"

#include "ui_PaginaSelecaoPotenciais.h"

#include "data/Dataset.h"
#include "framework/ListaCombo.h"
#include "relationship/SelecaoPotenciais.h"
#include "relationship/udtmRelvanta.h"

namespace {

const QStringList Situacoes { QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("B") };

int chave(const QComboBox *combo)
{
    // A combo with no item chosen has invalid data, which converts to 0.
    return combo->currentData().toInt();
}

} // namespace

PaginaSelecaoPotenciais::PaginaSelecaoPotenciais(TdtmRelvanta &relvanta, DataSource *potenciais, QWidget *parent)
    : QWidget(parent)
    , m_relvanta(relvanta)
    , m_ui(std::make_unique<Ui::PaginaSelecaoPotenciais>())
{
    m_ui->setupUi(this);
    Ui::PaginaSelecaoPotenciais &u = *m_ui;
    u.cbxSituacaoFiltro->addItems({ QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos"),
        QStringLiteral("Bloqueados") });
    MontarEnderecos();
    // Fills the registry lists before the grid is set up, so the page opens with them complete.
    Recarregar();
    u.grdSelecao->setDataSource(potenciais);
    u.grdSelecao->setReadOnly(true);
    u.grdSelecao->setRowSelect(true);
    // The mark column is 40 wide and read-only in the grid; marks change only through the window's
    // toggle and mark-all buttons.
    GridColumn marca { QStringLiteral("TP_SELECIONADO"), QStringLiteral("Sel."), 40 };
    marca.checkBox = true;
    marca.readOnly = true;
    // Column widths are in the grid's own units: name 380, trade name 300, then the mark.
    u.grdSelecao->setColumns({ { QStringLiteral("TX_NOME"), QStringLiteral("Nome"), 380 },
        { QStringLiteral("TX_FANTASIA"), QStringLiteral("Nome Fantasia"), 300 }, marca });
}

PaginaSelecaoPotenciais::~PaginaSelecaoPotenciais() = default;

// The address filters offer the registries' names and take new ones in.
void PaginaSelecaoPotenciais::MontarEnderecos()
{
    Ui::PaginaSelecaoPotenciais &u = *m_ui;
    TdtmRelvanta *r = &m_relvanta;
    const QString nome = QStringLiteral("TX_NOME");
    u.cbxBairroFiltro->setList(r->tblBairros, nome);
    u.cbxCidadeFiltro->setList(r->tblCidades, nome);
    u.cbxEstadoFiltro->setList(r->tblEstados, nome);
    u.cbxEstadoFiltro->setUpperCase(true);
    // A name typed to select with is not catalogued: a selection writes nothing.
    for (DataTextComboBox *combo : { u.cbxBairroFiltro, u.cbxCidadeFiltro, u.cbxEstadoFiltro })
        combo->setEditText({});
}

void PaginaSelecaoPotenciais::Recarregar()
{
    Ui::PaginaSelecaoPotenciais &u = *m_ui;
    const QString descricao = QStringLiteral("TX_DESCRICAO");
    PreencherCombo(u.cbxSegmentoFiltro, m_relvanta.tblSegmentos, QStringLiteral("ID_SEGMENTO"), descricao);
    PreencherCombo(u.cbxAtividadeFiltro, m_relvanta.tblAtividades, QStringLiteral("ID_ATIVIDADE"), descricao);
    PreencherCombo(u.cbxPerfilFiltro, m_relvanta.tblPerfisPotenciais, QStringLiteral("ID_PERFIL"), descricao);
}

FiltroPotenciais PaginaSelecaoPotenciais::Filtro() const
{
    const Ui::PaginaSelecaoPotenciais &u = *m_ui;
    FiltroPotenciais f;
    // An index outside the list, such as -1 for no item, falls back to "T"; choosing "Inativos"
    // (index 2) gives "I".
    f.situacao = Situacoes.value(u.cbxSituacaoFiltro->currentIndex(), QStringLiteral("T"));
    f.nome = u.edtNomeFiltro->text().trimmed();
    f.fornecedor = u.edtFornecedorFiltro->text().trimmed();
    // Address filters are plain typed text, trimmed; an empty one is passed as empty.
    f.bairro = u.cbxBairroFiltro->currentText().trimmed();
    f.cidade = u.cbxCidadeFiltro->currentText().trimmed();
    f.estado = u.cbxEstadoFiltro->currentText().trimmed();
    // Each registry filter is the chosen row's key, or 0 when none is chosen.
    f.idSegmento = chave(u.cbxSegmentoFiltro);
    f.idAtividade = chave(u.cbxAtividadeFiltro);
    f.idPerfil = chave(u.cbxPerfilFiltro);
    return f;
}
