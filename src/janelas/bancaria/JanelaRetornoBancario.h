#pragma once

#include "billing/bancaria/RetornoBancario.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TdtmSistema;

// "Processar Retorno": the return files of a receiving bank account, those
// waiting in its folder (ticked) and any the clerk chooses, processed one
// after the other (each file all or nothing); what each file did, or why
// it was refused, is listed, and the report of the run follows.
class JanelaRetornoBancario : public QDialog
{
    Q_OBJECT
public:
    JanelaRetornoBancario(TdtmSistema &sistema, QWidget *parent = nullptr);

    QComboBox *cbxConta;
    QListWidget *lstArquivos;
    QPlainTextEdit *txtResultado;
    QPushButton *btnEscolher;
    QPushButton *btnProcessar;
    QPushButton *btnRelatorio;
    QPushButton *btnFechar;

    void Adicionar(const QStringList &caminhos);
    // Processes the ticked files; the report follows when relatorio is set.
    QVector<RetornoBancario::Resultado> Processar(bool relatorio = true);
    void Relatorio();

private:
    void ListarPasta();

    TdtmSistema &m_sistema;
    QVector<RetornoBancario::Resultado> m_resultados;
};
