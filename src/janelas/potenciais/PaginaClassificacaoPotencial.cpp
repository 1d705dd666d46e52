/*
 * Builds the classification page: four lookups, each storing an id from its registry and showing
 * its name or description. An event filter on the attendant list calls the window's callback when
 * the user moves the focus in or out, so the window can narrow the attendants offered while that
 * list is in use.
 */
#include "janelas/potenciais/PaginaClassificacaoPotencial.h"

#include "data/Dataset.h"
#include "ui_PaginaClassificacaoPotencial.h"

#include "framework/ListaCombo.h"
#include "framework/dataaware/DataBinding.h"
#include "relationship/udtmRelvanta.h"

#include <QEvent>

PaginaClassificacaoPotencial::PaginaClassificacaoPotencial(
    TdtmRelvanta &relvanta, DataSource *potenciais, Limite limitarAtendentes, QWidget *parent)
    : QWidget(parent)
    , m_limitarAtendentes(std::move(limitarAtendentes))
    , m_ui(std::make_unique<Ui::PaginaClassificacaoPotencial>())
{
    m_ui->setupUi(this);
    DataBinding::bind(this, potenciais);
    const QString descricao = QStringLiteral("TX_DESCRICAO");
    m_ui->cbxOrigem->setLookup(relvanta.tblOrigens, QStringLiteral("ID_ORIGEM"), descricao);
    m_ui->cbxAtendente->setLookup(relvanta.tblAtendentes, QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("TX_NOME"));
    m_ui->cbxSegmento->setLookup(relvanta.tblSegmentos, QStringLiteral("ID_SEGMENTO"), descricao);
    m_ui->cbxAtividade->setLookup(relvanta.tblAtividades, QStringLiteral("ID_ATIVIDADE"), descricao);
    // The filter makes eventFilter see the attendant list's focus events.
    m_ui->cbxAtendente->installEventFilter(this);
}

PaginaClassificacaoPotencial::~PaginaClassificacaoPotencial() = default;

bool PaginaClassificacaoPotencial::eventFilter(QObject *watched, QEvent *event)
{
    // The focus going to the combo's own list and back changes nothing.
    if (watched == m_ui->cbxAtendente && m_limitarAtendentes && FocoDoUsuario(event))
        m_limitarAtendentes(event->type() == QEvent::FocusIn);
    // Events are never swallowed: each one goes on to the base filter.
    return QWidget::eventFilter(watched, event);
}
