#pragma once

#include <QDialog>

class ControleEdicao;
class DataGrid;
class DataNavigator;
class DataSource;
class IncrementalSearch;
class QCheckBox;
class QLabel;
class QStatusBar;
class QTabWidget;

// The base record window: a "Cadastro" page with the record's fields, a
// "Procurar" page with an incremental search and a grid, a navigator that
// guards pending changes, and a status bar with the last change and the
// window's identification text. Descendants set dtsDB's dataset and fill
// TabSheet1.
class TmstCadastro : public QDialog
{
    Q_OBJECT
public:
    explicit TmstCadastro(const QString &nome, QWidget *parent = nullptr);

    QTabWidget *pcClientes;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    IncrementalSearch *edtProcurar;
    QCheckBox *chkContem; // the search finds the text anywhere in the field
    DataGrid *grdProcurar;
    DataNavigator *navPrincipal;
    QStatusBar *stbStatus;
    QList<QLabel *> pnlStatus; // five panels: 1 = last change, 4 = identification
    DataSource *dtsDB;

    static inline const QString MensagemPendentes
        = QStringLiteral("Existem alterações pendentes, clique em CONFIRMAR ou CANCELAR.");

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    bool Confirmar();
    bool Cancelar();
    bool Atualizar();
    void MostrarIdentificacao();
    // Where the focus goes when an edit ends: the grid of "Procurar", or the
    // first field of the page shown that can take it, or the page tabs.
    QWidget *FocoAposEdicao() const;

    ControleEdicao *m_edicao;
    bool m_ativada = false; // activated once (the opening)
};
