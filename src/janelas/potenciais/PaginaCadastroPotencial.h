#pragma once

#include <QWidget>

#include <memory>

class DataSource;
class PresentationSwitch;
class TdtmRelvanta;
namespace Ui {
class PaginaCadastroPotencial;
}

// The "&Cadastro" page of the prospect window: address (district, city,
// state and country lists that take new names into their registries),
// telephones, e-mail and web site, profile, type and the document pair, and
// the contacts grid. A person ("F") shows "CPF" over TX_CPF and "Carteira
// Identidade"; anything else "CNPJ" over TX_CNPJ and "Inscrição Estadual".
// The e-mail buttons open "mailto:" links.
class PaginaCadastroPotencial : public QWidget
{
    Q_OBJECT
public:
    PaginaCadastroPotencial(TdtmRelvanta &relvanta, DataSource *potenciais, QWidget *parent = nullptr);
    ~PaginaCadastroPotencial() override;

    Ui::PaginaCadastroPotencial &ui() const { return *m_ui; }
    PresentationSwitch *apresentacao() const { return m_apresentacao; }
    DataSource *fonteContatos() const { return m_contatos; }

private:
    void MontarEnderecos(TdtmRelvanta &relvanta);
    void MontarApresentacao();
    void MontarContatos();
    void AtualizarBotaoEmail();
    QString Valor(const char *coluna) const;

    DataSource *m_potenciais;
    DataSource *m_contatos;
    PresentationSwitch *m_apresentacao = nullptr;
    std::unique_ptr<Ui::PaginaCadastroPotencial> m_ui;
};
