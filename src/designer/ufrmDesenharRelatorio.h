#pragma once

#include "report/Report.h"
#include "report/ReportItem.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolBar;
class ReportDataTree;
class ReportDesignerDocument;
class ReportDesignerScene;
class ReportDesignerView;
class ReportPreview;
class ReportPropertyPanel;
class ReportTemplateStore;

namespace Ui {
class TfrmDesenharRelatorio;
}

// The report designer ("Editar Relatório"): the report's layout drawn on a
// sheet of its paper, the tree of the data it may print, a toolbox, the
// properties of the selection, a preview with the report's own data, and
// the layout's text as an expert view. Every change can be undone.
// "Salvar" writes the layout to the store under the report's template name
// and gives it to the report, but only a layout that lays the report out
// without errors. "Restaurar modelo padrão" goes back to the layout built
// into the program.
class TfrmDesenharRelatorio : public QDialog
{
    Q_OBJECT
public:
    TfrmDesenharRelatorio(Report &relatorio, ReportTemplateStore &modelos, QWidget *parent = nullptr);
    ~TfrmDesenharRelatorio() override;

    ReportDesignerDocument &documento() const { return *m_documento; }
    ReportDesignerScene &cena() const { return *m_cena; }

    // The parts of the window (laid out in ufrmDesenharRelatorio.ui).
    ReportDataTree *treDados;
    QTabWidget *pgcDesenho;
    ReportDesignerView *gvDesenho;
    ReportPreview *ppPrevia;
    ReportPropertyPanel *pnlPropriedades;
    QLabel *lblSituacao;
    QPushButton *btnRestaurar;
    QPushButton *btnSalvar;
    QPushButton *btnFechar;

    QToolBar *tbrFerramentas;
    QAction *actDesfazer;
    QAction *actRefazer;
    QAction *actTexto;
    QAction *actCampo;
    QAction *actLinha;
    QAction *actRetangulo;
    QAction *actImagem;
    QAction *actCodigoBarras;
    QAction *actPix;
    QAction *actAlinharEsquerda;
    QAction *actAlinharDireita;
    QAction *actAlinharTopo;
    QAction *actAlinharBase;
    QAction *actMesmaLargura;
    QAction *actMesmaAltura;
    QAction *actCopiar;
    QAction *actColar;
    QAction *actExcluir;
    QAction *actModoTexto;

    // Lays the designed layout out with the report's data into the preview;
    // false with Erro() when it has errors.
    bool AtualizarPrevia();
    // Saves the layout; one without any item is saved only when the user
    // confirms.
    bool Salvar();
    // "Restaurar modelo padrão": after a question, the layout built into the
    // program takes the place of this one (one change, undoable) and is
    // saved.
    bool RestaurarPadrao();
    // Opens the layout's text in the text editor; what it saves comes back
    // here as one change.
    void ModoTexto();
    // Adds an item of the kind to the selected band (or the first band),
    // printing the expression (a text's and a barcode's default when empty).
    int Incluir(ReportItem::Kind tipo, QString expressao = {});
    bool Salvou() const { return m_salvou; }
    const QString &Erro() const { return m_erro; }

public Q_SLOTS:
    void done(int resultado) override;

private:
    void CriarFerramentas();
    void CriarMenuFaixas();
    QAction *Acao(const char *nome, const QString &texto, const QString &dica);
    void Alinhar(int alinhamento);
    void SelecionarItemComErro();

    Report &m_relatorio;
    ReportTemplateStore &m_modelos;
    Report m_previa;
    std::unique_ptr<Ui::TfrmDesenharRelatorio> m_ui;
    ReportDesignerDocument *m_documento;
    ReportDesignerScene *m_cena;
    QString m_erro;
    bool m_salvou = false;
};
