#pragma once

#include <QWidget>

#include <memory>

class DataSource;
class TdtmRelvanta;
struct FiltroPotenciais;
namespace Ui {
class PaginaSelecaoPotenciais;
}

// The "Selecionar" page of the prospect window: the filters of a selection
// ("Situação" starts on "Todos"), "&Selecionar", "Marcar Todos",
// "Desmarcar Todos" and the prospects loaded with their marks ("Sel.",
// switched by a double click). The window runs the buttons; the page only
// reads its filters.
class PaginaSelecaoPotenciais : public QWidget
{
    Q_OBJECT
public:
    PaginaSelecaoPotenciais(TdtmRelvanta &relvanta, DataSource *potenciais, QWidget *parent = nullptr);
    ~PaginaSelecaoPotenciais() override;

    Ui::PaginaSelecaoPotenciais &ui() const { return *m_ui; }
    FiltroPotenciais Filtro() const;
    // The segment, activity and profile lists read again from their
    // registries.
    void Recarregar();

private:
    void MontarEnderecos();

    TdtmRelvanta &m_relvanta;
    std::unique_ptr<Ui::PaginaSelecaoPotenciais> m_ui;
};
