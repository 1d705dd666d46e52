#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class DataSource;
class TdtmRelvanta;
namespace Ui {
class PaginaClassificacaoPotencial;
}

// The "Classificação" page of the prospect window: origin, attendant,
// segment and activity, each chosen from its registry (the button beside it
// opens the registry), and the current supplier. While the attendant list
// has the focus it offers only the active attendants.
class PaginaClassificacaoPotencial : public QWidget
{
    Q_OBJECT
public:
    using Limite = std::function<void(bool limitar)>;

    PaginaClassificacaoPotencial(
        TdtmRelvanta &relvanta, DataSource *potenciais, Limite limitarAtendentes, QWidget *parent = nullptr);
    ~PaginaClassificacaoPotencial() override;

    Ui::PaginaClassificacaoPotencial &ui() const { return *m_ui; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Limite m_limitarAtendentes;
    std::unique_ptr<Ui::PaginaClassificacaoPotencial> m_ui;
};
