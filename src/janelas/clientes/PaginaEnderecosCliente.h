#pragma once

#include <QWidget>

#include <memory>

class DataSource;
namespace Ui {
class PaginaEnderecosCliente;
}

// The "&Endereços" page of the client window: the billing (" Cobrança ")
// and delivery (" Entrega ") addresses, each either the main address
// (copied on every save) or one of its own; the state is typed or chosen
// among the 27 state codes.
class PaginaEnderecosCliente : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaEnderecosCliente(DataSource *clientes, QWidget *parent = nullptr);
    ~PaginaEnderecosCliente() override;

    Ui::PaginaEnderecosCliente &ui() const { return *m_ui; }
    static const QStringList &Estados();

private:
    std::unique_ptr<Ui::PaginaEnderecosCliente> m_ui;
};
