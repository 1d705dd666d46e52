#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class DataSource;
class TdtmFiscaloria;
namespace Ui {
class PaginaFinanceiroCliente;
}

// The "&Financeiro" page of the client window: the credit limit, the
// figures of the credit summary and the client's receivables (read only).
// Leaving the credit limit (or Enter or Tab in it) with a value other than
// the one it had when the edit began runs the credit summary; a limit below
// zero then shows the available credit in red, for as long as the window
// lives.
class PaginaFinanceiroCliente : public QWidget
{
    Q_OBJECT
public:
    using Resumo = std::function<void()>;

    PaginaFinanceiroCliente(TdtmFiscaloria &fiscaloria, DataSource *clientes, Resumo resumo, QWidget *parent = nullptr);
    ~PaginaFinanceiroCliente() override;

    Ui::PaginaFinanceiroCliente &ui() const { return *m_ui; }
    // The credit limit was left.
    void LimiteDeixado();
    bool disponivelEmVermelho() const { return m_vermelho; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataSource *m_clientes;
    Resumo m_resumo;
    QVariant m_limiteInicial;
    bool m_vermelho = false;
    std::unique_ptr<Ui::PaginaFinanceiroCliente> m_ui;
};
