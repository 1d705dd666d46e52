#pragma once

#include <QWidget>

#include <memory>

class DataSource;
class TdtmFiscaloria;
class TdtmRelvanta;
namespace Ui {
class PaginaInformacoesCliente;
}

// The "Informações" page of the client window: "Adicionais" (partners,
// segment, activity, registration remarks, the on-line access with its
// password shown masked until revealed) and "Comerciais" (financial
// remarks, commercial and bank references, each in a grid where Delete
// removes a row).
class PaginaInformacoesCliente : public QWidget
{
    Q_OBJECT
public:
    PaginaInformacoesCliente(
        TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, DataSource *clientes, QWidget *parent = nullptr);
    ~PaginaInformacoesCliente() override;

    Ui::PaginaInformacoesCliente &ui() const { return *m_ui; }
    void MostrarSenha(bool mostrar);

private:
    void MontarReferencias(TdtmFiscaloria &fiscaloria);

    std::unique_ptr<Ui::PaginaInformacoesCliente> m_ui;
};
