#pragma once

#include <QDialog>

class QLineEdit;

// Asks for an authorisation password; the caller reads it and checks it.
class TfrmAutenticacao : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAutenticacao(QWidget *parent = nullptr);
    QLineEdit *edtSenha;
    QString senha() const;
};
