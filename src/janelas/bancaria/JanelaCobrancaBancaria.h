#pragma once

#include <QDialog>

#include <memory>

class Dataset;
class DataSource;
class TdtmSistema;
namespace Ui {
class JanelaCobrancaBancaria;
}

// "Configuração de Cobrança Bancária": a receiving bank account's settings
// for sending its slips to the bank (layout, agreement, wallet, folder of
// its files, the instructions of its slips), its row of
// CRM_COBRANCA_CONTAS shown through the form's data-aware fields. "Gravar"
// checks and saves them (CobrancaBancaria::Gravar); the file number is only
// shown, never written here.
class JanelaCobrancaBancaria : public QDialog
{
    Q_OBJECT
public:
    JanelaCobrancaBancaria(TdtmSistema &sistema, QWidget *parent = nullptr);
    ~JanelaCobrancaBancaria() override;

    // Saves the account shown; false after the message saying what is wrong.
    bool Gravar();
    // Shows the account of that key.
    void MostrarConta(int idContaBancaria);

private:
    void Mostrar();
    void EscolherPasta();

    TdtmSistema &m_sistema;
    std::unique_ptr<Ui::JanelaCobrancaBancaria> m_ui;
    Dataset *m_configuracao;
    DataSource *m_fonte;
};
