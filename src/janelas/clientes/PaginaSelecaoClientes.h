#pragma once

#include <QWidget>

#include <memory>

class DataSource;
class Dataset;
class QComboBox;
struct FiltroClientes;
class TdtmFiscaloria;
class TdtmMerka;
class TdtmRelvanta;
namespace Ui {
class PaginaSelecaoClientes;
}

// The "Selecionar" page of the client window: the filters of a selection,
// the clients it loaded with their marks ("Sel.", toggled by a double
// click), "Marcar Todos", "Desmarcar Todos" and "&Selecionar".
class PaginaSelecaoClientes : public QWidget
{
    Q_OBJECT
public:
    PaginaSelecaoClientes(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, TdtmMerka &merka, DataSource *clientes,
        QWidget *parent = nullptr);
    ~PaginaSelecaoClientes() override;

    Ui::PaginaSelecaoClientes &ui() const { return *m_ui; }
    // The filters as typed and chosen.
    FiltroClientes Filtro() const;

private:
    static void Preencher(QComboBox *combo, Dataset *lista, const QString &chave, const QString &exibido);

    std::unique_ptr<Ui::PaginaSelecaoClientes> m_ui;
};
