#pragma once

#include <QDialog>

class ControleEdicao;
class DataGrid;
class DataNavigator;
class DataSource;
class Dataset;
class QLabel;
class QStatusBar;

// The base list window: one editable grid over one dataset, a navigator and
// a status bar with the record count and the last change. Descendants set
// the dataset of dtsDB and the grid's columns.
class TmstLista : public QDialog
{
    Q_OBJECT
public:
    // Creating the window makes its name the current form of the error log
    // unless marcarFormulario is false (windows that skip that step).
    explicit TmstLista(const QString &nome, QWidget *parent = nullptr, bool marcarFormulario = true);

    DataGrid *grdLista;
    DataNavigator *navPrincipal;
    QStatusBar *stbStatus;
    QLabel *pnlRegistros; // panel 0
    QLabel *pnlLivre; // panel 1
    QLabel *pnlAlteracao; // panel 2
    DataSource *dtsDB;

    static inline const QString MensagemPendentes
        = QStringLiteral("Existem alterações pendentes, clique em CONFIRMAR ou CANCELAR");

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void dtsDBDataChange();

    ControleEdicao *m_edicao;
};
