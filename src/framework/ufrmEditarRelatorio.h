#pragma once

#include "report/Report.h"
#include "report/ReportTemplate.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class ReportPreview;
class ReportTemplateStore;

// The layout's stored text in an editor with a live preview of the report
// beside it: the visual designer's "Modo texto", and the viewer's editor
// where no designer opens (WindowContext::designReport). "Salvar"
// checks the text (it must read as a layout and lay the report out without
// errors), gives it to the report and writes it to the store under the
// report's template name.
class TfrmEditarRelatorio : public QDialog
{
    Q_OBJECT
public:
    TfrmEditarRelatorio(Report &relatorio, ReportTemplateStore &modelos, QWidget *parent = nullptr);
    ~TfrmEditarRelatorio() override;

    QPlainTextEdit *memModelo;
    ReportPreview *ppPrevia;
    QLabel *lblSituacao;
    QPushButton *btnSalvar;
    QPushButton *btnFechar;
    QTimer *tmrPrevia; // the preview follows the text a moment after typing stops

    // Reads the text and lays the preview out; false with Erro() when the
    // text is no valid layout.
    bool AtualizarPrevia();
    bool Salvar();
    bool Salvou() const { return m_salvou; }
    const QString &Erro() const { return m_erro; }

public Q_SLOTS:
    void done(int resultado) override;

private:
    Report &m_relatorio;
    ReportTemplateStore &m_modelos;
    Report m_previa;
    ReportTemplate m_lido;
    QString m_erro;
    bool m_salvou = false;
};
