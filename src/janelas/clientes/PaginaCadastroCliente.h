#pragma once

#include <QWidget>

#include <memory>

class DataSource;
class Dataset;
class PresentationSwitch;
class TdtmFiscaloria;
class TdtmRelvanta;
namespace Ui {
class PaginaCadastroCliente;
}

// The "&Cadastro" page of the client window: type, documents, profile,
// dates, main address, telephones, e-mail and web site, and the contacts
// grid. A person ("F") shows "CPF" over TX_CPF, "Carteira Identidade" and
// "Data Nascimento"; a company, or a client of no type, "CNPJ" over
// TX_CNPJ, "Inscrição Estadual" and "Data de Fundação". The e-mail buttons
// open "mailto:" links.
class PaginaCadastroCliente : public QWidget
{
    Q_OBJECT
public:
    struct Listas
    {
        Dataset *bairros = nullptr;
        Dataset *cidades = nullptr;
        Dataset *estados = nullptr;
    };

    PaginaCadastroCliente(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, DataSource *clientes,
        const Listas &listas, QWidget *parent = nullptr);
    ~PaginaCadastroCliente() override;

    Ui::PaginaCadastroCliente &ui() const { return *m_ui; }
    PresentationSwitch *apresentacao() const { return m_apresentacao; }
    DataSource *fonteContatos() const { return m_contatos; }

private:
    void MontarContatos();
    void AtualizarBotaoEmail();

    DataSource *m_clientes;
    DataSource *m_contatos;
    PresentationSwitch *m_apresentacao;
    std::unique_ptr<Ui::PaginaCadastroCliente> m_ui;
};
