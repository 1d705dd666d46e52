#pragma once

#include "billing/bancaria/RemessaBancaria.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;
class QTreeWidget;
class TdtmSistema;

// "Gerar Remessa": what each receiving bank account would send its bank
// now (new slips, changes and write-off requests), the titles under their
// account with the count and total, and the ones left out with the reason.
// "Gerar Remessa" writes one file per account and shows the report of each
// file written.
class JanelaRemessaBancaria : public QDialog
{
    Q_OBJECT
public:
    JanelaRemessaBancaria(TdtmSistema &sistema, QWidget *parent = nullptr);

    QTreeWidget *trvTitulos;
    QLabel *lblTotais;
    QPushButton *btnGerar;
    QPushButton *btnAtualizar;
    QPushButton *btnFechar;

    const QVector<RemessaBancaria::Lote> &Lotes() const { return m_lotes; }
    // Writes the files and tells the clerk; the reports follow when
    // relatorios is set.
    QVector<RemessaBancaria::ArquivoEscrito> Gerar(bool relatorios = true);
    void Atualizar();

private:
    TdtmSistema &m_sistema;
    QVector<RemessaBancaria::Lote> m_lotes;
};
