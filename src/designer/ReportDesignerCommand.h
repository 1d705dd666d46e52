#pragma once

#include "designer/ReportDesignerDocument.h"

#include <QUndoCommand>

// One change of the designed template: the template and selection before
// and after it.
class ReportDesignerCommand : public QUndoCommand
{
public:
    struct State
    {
        ReportTemplate layout;
        QList<int> selection;
        ReportDesignerDocument::Focus focus;
        ReportBandPlace band;
    };

    ReportDesignerCommand(ReportDesignerDocument &document, State before, State after, const QString &text);

    void undo() override;
    void redo() override;

private:
    ReportDesignerDocument &m_document;
    State m_before;
    State m_after;
};
