#pragma once

#include "system/ConfiguracaoInicial.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmConfiguracaoInicial;
}

// "Configuração da Estação": a workstation started without any sistema.ini
// says so on the first line and asks where its database is: a new local
// database, an existing file, or a server. The answer is tried before the
// sistema.ini is written; Cancelar leaves nothing written.
class TfrmConfiguracaoInicial : public QDialog
{
    Q_OBJECT
public:
    // pastaPrograma: the folder of the executable, where the new sistema.ini
    // goes when it can be written.
    explicit TfrmConfiguracaoInicial(const QString &pastaPrograma, QWidget *parent = nullptr);
    ~TfrmConfiguracaoInicial() override;

    EscolhaConfiguracao Escolha() const;
    // The folder the sistema.ini was written to, once confirmed.
    const QString &PastaGravada() const { return m_pastaGravada; }

private:
    void btnConfirmarClick();
    void habilitarCampos();
    void procurarArquivo();

    std::unique_ptr<Ui::TfrmConfiguracaoInicial> ui;
    QString m_pastaPrograma;
    QString m_pastaGravada;
};

// The folder of the workstation's sistema.ini: the first found where it is
// looked for, else the one the window writes it to; the program's folder
// when the window is cancelled (the start-up then says none was found).
// argumentos: the program's, which choose the database key.
QString PastaConfiguracaoEstacao(const QString &pastaPrograma, const QStringList &argumentos);
