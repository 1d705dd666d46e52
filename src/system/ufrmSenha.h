#pragma once

#include "framework/umstMaster.h"

class QLineEdit;

// The password change a user is asked for at login.
class TfrmSenha : public TmstMaster
{
    Q_OBJECT
public:
    // senhaAtual: the password as typed at this login.
    explicit TfrmSenha(const QString &senhaAtual, QWidget *parent = nullptr);

    QLineEdit *edtSenha;
    QLineEdit *edtConfirmacao;

    QString novaSenha() const;
    QString confirmacao() const;

private:
    void btnOKClick();
    QString m_senhaAtual;
};
