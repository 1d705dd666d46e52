#pragma once

#include <QWidget>

#include <memory>

class Dataset;
class DataSource;
class TdtmFiscaloria;
class TdtmMerka;
namespace Ui {
class PaginaFaturamentoCliente;
}

// The "Faturamento" page of the client window: kind of sale and of
// processing, sales point, default receiving form and term, price table,
// salesperson, cost centre, delivery route, IBGE city code, CFOP (code and
// title), revenue and current accounts, referrer, and the monthly charge.
class PaginaFaturamentoCliente : public QWidget
{
    Q_OBJECT
public:
    PaginaFaturamentoCliente(
        TdtmFiscaloria &fiscaloria, TdtmMerka &merka, DataSource *clientes, QWidget *parent = nullptr);
    ~PaginaFaturamentoCliente() override;

    Ui::PaginaFaturamentoCliente &ui() const { return *m_ui; }
    // The "Tabela" list from the price-table names of the stock-and-sales
    // settings: letters A to F whose name (TX_TABELA_A...) is not empty.
    void MontarTabelas(Dataset &configuracao);

private:
    std::unique_ptr<Ui::PaginaFaturamentoCliente> m_ui;
};
