#pragma once

#include <QDialog>

class QLineEdit;
class TdtmSistema;

// "Acesso ao Sistema": user name and password. Three failures, Cancelar,
// Esc or closing the window end the program; blocked and deactivated
// accounts too. A user asked to change the password does so before the
// window is done.
class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogin(TdtmSistema &sistema, QWidget *parent = nullptr);

    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;

    bool aceito() const { return m_aceito; }
    int falhas() const { return m_falhas; }

    static constexpr int MaximoFalhas = 3;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void btnOKClick();
    void falhar(const QString &mensagem, QLineEdit *foco);
    void encerrarPrograma();
    bool trocarSenhaSeExigido();

    TdtmSistema &m_sistema;
    bool m_aceito = false;
    int m_falhas = 0;
    bool m_encerrando = false;
};
