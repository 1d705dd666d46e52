#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TdtmSistema;

// The page "Pix" of "Configuração": the receiver of each receiving bank
// account or of the company ("Empresa (todas as contas)", used by the
// accounts without a key of their own): key, name and city, checked when
// "Gravar Pix" saves them; the company's choice to print its static Pix on
// bank slips and the WhatsApp message with its placeholders. Saved at once,
// apart from the settings row.
class PaginaPix : public QWidget
{
    Q_OBJECT
public:
    PaginaPix(TdtmSistema &sistema, QWidget *parent = nullptr);

    QComboBox *cbxConta;
    QLineEdit *edtChave;
    QLineEdit *edtNome;
    QLineEdit *edtCidade;
    QCheckBox *chkBoletos;
    QPlainTextEdit *edtMensagem;
    QPushButton *btnGravarPix;

    // Saves the receiver shown and the company's options; false after the
    // message saying what is wrong.
    bool Gravar();

private:
    void Mostrar();

    TdtmSistema &m_sistema;
};
