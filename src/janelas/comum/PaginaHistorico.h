#pragma once

#include <QWidget>

#include <memory>

class Dataset;
class DataSource;
class TdtmRelvanta;
namespace Ui {
class PaginaHistorico;
}

// The contact history of a client or a prospect: the entries in a grid
// edited in place (date, time "##:##", action, attendant, contact,
// situation, the "Imp" mark), with their navigator and the remarks of the
// current entry. While the attendant column is current, its list offers
// only the active attendants. Leaving the grid deletes the entries without
// a date and comes back to the entry that was current.
class PaginaHistorico : public QWidget
{
    Q_OBJECT
public:
    PaginaHistorico(TdtmRelvanta &relvanta, Dataset *historico, QWidget *parent = nullptr);
    ~PaginaHistorico() override;

    Ui::PaginaHistorico &ui() const { return *m_ui; }
    DataSource *fonte() const { return m_fonte; }

    // Deletes the entries without a date; the current entry stays current.
    void ApagarSemData();
    // The attendants' list limited to the active ones, or not.
    void LimitarAtendentes(bool limitar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MontarColunas();

    TdtmRelvanta &m_relvanta;
    Dataset *m_historico;
    DataSource *m_fonte;
    std::unique_ptr<Ui::PaginaHistorico> m_ui;
};
