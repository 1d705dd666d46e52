#pragma once

#include "report/Report.h"
#include "report/ReportTemplate.h"

#include <QDialog>

// The frame of the report windows: maximisable, with the system menu.
inline constexpr auto FlagsJanelaRelatorio = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class ReportPreview;
class ReportTemplateStore;
class WindowContext;

// The report viewer: the preview of a report with its top bar (print, zoom
// modes, page moves, e-mail, zoom and page boxes, "Editar", "Cancelar"),
// the engine's status at the bottom, and the e-mail panel that sends the
// report as a PDF named by the report (relatorio.pdf unless it names it
// after its document), to a valid address only (beside the program, or in the per-user folder of
// the error log when the program's folder cannot be written). Opened by
// MostrarRelatorio.
//
// Opening (the one-shot timer after the first display): the layout stored
// under the report's template name in SIS_RELATORIOS is loaded; the first
// time a name is used the report's own layout is stored there instead.
// Then the report is generated at page width, unless the window was closed
// meanwhile (its opening is over all the same). The window cannot be closed
// while the report is generated or printed, or while the e-mail is sent.
class TfrmVisualizarRelatorio : public QDialog
{
    Q_OBJECT
public:
    TfrmVisualizarRelatorio(Report &relatorio, WindowContext &sistema, QWidget *parent = nullptr);
    ~TfrmVisualizarRelatorio() override;

    Report &relatorio() const { return m_relatorio; }
    // Generating, printing or sending the e-mail.
    bool Ocupado() const { return m_ocupado || m_enviando; }
    // The opening step is over (the report was shown, or refused).
    bool Exibido() const { return m_exibido; }
    // The engine's last status text (also in pnlStatusBar).
    QString Status() const;

    ReportPreview *ppViewer;
    QWidget *pnlPreviewBar;
    QToolButton *btnImprimir;
    QToolButton *btnPaginaInteira;
    QToolButton *btnPrimeiraPagina;
    QToolButton *btnPaginaAnterior;
    QToolButton *btnProximaPagina;
    QToolButton *btnUltimaPagina;
    QToolButton *btnLarguraPagina;
    QToolButton *btn100;
    QToolButton *btnEmail;
    QLineEdit *edtZoom; // percentage; Enter applies it
    QLineEdit *edtPagina; // page number; Enter goes to it
    QToolButton *btnEditar;
    QToolButton *btnRestaurar; // "Restaurar modelo padrão"
    QToolButton *btnCancelar;
    QLabel *pnlStatusBar;
    QWidget *pnlEmail;
    QLineEdit *edtNomeDestinatario;
    QLineEdit *edtEnderecoDestinatario;
    QLineEdit *edtAssunto;
    QPlainTextEdit *memMensagem;
    QPushButton *btnEnviar;
    QProgressBar *pgbEmail;
    QTimer *tmrShow;

    // The opening step of the one-shot timer; does nothing the second time.
    void tmrShowTimer();
    // Lays the report out again and shows it; false when it was cancelled
    // or refused (the message is shown).
    bool Gerar();
    void Imprimir();
    void Editar();
    // After a question, stores the layout built into the program under the
    // report's template name and shows the report with it.
    void RestaurarPadrao();
    // Shows the e-mail panel filled with the default recipient and the
    // template's name as subject, or hides it.
    void MostrarEmail();
    void Enviar();
    // Stops the report being generated.
    void Cancelar();

Q_SIGNALS:
    void RelatorioExibido();
    void OcupadoAlterado(bool ocupado);
    void StatusAlterado(const QString &texto);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public Q_SLOTS:
    void done(int resultado) override;

private:
    void CriarBarra();
    void CriarPainelEmail();
    void DefinirOcupado(bool ocupado);
    void DefinirStatus(const QString &texto);
    bool EnviarSemFechar(const QString &endereco, const QString &arquivo);
    void MostrarPagina();
    void MostrarZoom();
    void EscolherZoom(QToolButton *botao);
    void edtZoomEnter();
    void edtPaginaEnter();
    QList<QToolButton *> BotoesZoom() const;

    Report &m_relatorio;
    WindowContext &m_sistema;
    bool m_aberto = false;
    bool m_exibido = false;
    bool m_ocupado = false;
    bool m_enviando = false;
    bool m_cancelado = false;
    bool m_abriuEmpresa = false;
    bool m_abriuImpressoras = false;
};

// Shows the report in the report viewer, modally, and returns when the
// viewer closes. The first use of a template name stores the report's own
// layout in SIS_RELATORIOS; later uses load the stored one. The caller
// prepares the report's data and keeps the report. Needs the program's
// window context (the system module).
void MostrarRelatorio(Report &relatorio, QWidget *pai = nullptr);
