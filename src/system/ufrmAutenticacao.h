#pragma once

#include <QDialog>

class QLineEdit;

// Asks for an authorisation password, or for the login of a user who may
// authorise (a supervisor); the caller reads them and checks them. The user
// name is optional.
class TfrmAutenticacao : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAutenticacao(QWidget *parent = nullptr);
    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QString usuario() const;
    QString senha() const;
};
