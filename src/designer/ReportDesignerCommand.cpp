/*
 * An undo command holding two whole designer states. undo and redo each hand one state to the
 * document's restore, so nothing is computed from differences.
 */
#include "designer/ReportDesignerCommand.h"

ReportDesignerCommand::ReportDesignerCommand(
    ReportDesignerDocument &document, State before, State after, const QString &text)
    : QUndoCommand(text)
    , m_document(document)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void ReportDesignerCommand::undo()
{
    m_document.restore(m_before.layout, m_before.selection, m_before.focus, m_before.band);
}

void ReportDesignerCommand::redo()
{
    m_document.restore(m_after.layout, m_after.selection, m_after.focus, m_after.band);
}
