#pragma once

#include <QGroupBox>

#include <memory>

class DataSource;
namespace Ui {
class CabecalhoCliente;
}

// The header of the client window: code, name (or company name), situation
// and trade name, enabled only while the client is being edited.
class CabecalhoCliente : public QGroupBox
{
    Q_OBJECT
public:
    CabecalhoCliente(DataSource *clientes, QWidget *parent = nullptr);
    ~CabecalhoCliente() override;

    Ui::CabecalhoCliente &ui() const { return *m_ui; }
    // With automatic numbering the code is read only, in the inactive
    // colour and skipped by Tab; otherwise it is typed like any field.
    void AjustarCodigo(bool automatico);

private:
    std::unique_ptr<Ui::CabecalhoCliente> m_ui;
};
