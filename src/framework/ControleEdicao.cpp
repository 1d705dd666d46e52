/*
 * Editing controller parented to a dialog and installed as its event filter. The record, field and
 * reset signals of the dialog's data source keep the last-change label current. Close is refused
 * while the source is editing. Delete and refresh act on the source's current dataset and do
 * nothing when there is none.
 */
#include "framework/ControleEdicao.h"

#include "data/Dataset.h"
#include "framework/WindowContext.h"
#include "framework/dataaware/DataSource.h"
#include "framework/services/Services.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>

ControleEdicao::ControleEdicao(
    QDialog *janela, DataSource *fonte, QLabel *painelAlteracao, const Parametros &parametros)
    : QObject(janela)
    , m_janela(janela)
    , m_fonte(fonte)
    , m_painelAlteracao(painelAlteracao)
    , m_parametros(parametros)
{
    janela->installEventFilter(this);
    connect(fonte, &DataSource::recordChanged, this, &ControleEdicao::MostrarUltimaAlteracao);
    connect(fonte, &DataSource::fieldChanged, this, &ControleEdicao::MostrarUltimaAlteracao);
    connect(fonte, &DataSource::dataReset, this, &ControleEdicao::MostrarUltimaAlteracao);
}

bool ControleEdicao::SemPendencias()
{
    if (!m_fonte->isEditing())
        return true;
    Services::prompter().message(m_parametros.tipoPendentes, m_parametros.pendentes, MessageButtons::Ok);
    return false;
}

void ControleEdicao::Apagar()
{
    Dataset *ds = m_fonte->dataset();
    // The checks short-circuit in order. With no dataset nothing is asked. When pending changes
    // must be checked first and exist, the user sees only that message. Any answer but Yes
    // cancels.
    if (!ds || (m_parametros.apagarExigeSemPendencias && !SemPendencias())
        || Services::prompter().message(MessageType::Confirmation, PerguntaApagar, MessageButtons::YesNoDefaultNo)
            != MessageAnswer::Yes)
        return;
    // A false result from remove() is reported as the database refusing the delete.
    if (!ds->remove())
        Services::prompter().message(m_parametros.tipoApagarRecusado, m_parametros.apagarRecusado);
}

void ControleEdicao::Atualizar()
{
    if (Dataset *ds = m_fonte->dataset(); ds && ds->isActive() && !ds->isEditing())
        ds->refresh();
}

void ControleEdicao::MostrarUltimaAlteracao()
{
    Dataset *ds = m_fonte->dataset();
    // With no current window context the panel keeps its previous text.
    if (ds && WindowContext::current())
        m_painelAlteracao->setText(WindowContext::current()->lastChangeText(*ds, m_parametros.corteUsuario));
}

bool ControleEdicao::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_janela)
        return false;
    if (event->type() == QEvent::Close && !SemPendencias()) {
        event->ignore();
        return true;
    }
    // Esc is the focused control's business; it never closes these windows.
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
}
