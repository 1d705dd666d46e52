#pragma once

#include "framework/umstMaster.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class TdtmFiscaloria;

// "Recebimentos em Aberto", the way into "Baixa de Recebimentos" from the
// menu: the open receivables of the clients (the first 500 by due date),
// narrowed by a part of the client's name or of the document number;
// Enter, a double-click or "Baixar" settles the chosen one in the
// settlement window, and the list is read again when it closes.
class TfrmRecebimentosAbertos : public TmstMaster
{
    Q_OBJECT
public:
    static constexpr int Limite = 500;

    explicit TfrmRecebimentosAbertos(TdtmFiscaloria &fiscaloria, QWidget *parent = nullptr);

    QLineEdit *edtProcurar;
    QTableWidget *grdRecebimentos;
    QPushButton *btnProcurar;
    QPushButton *btnBaixar;

    // Reads the list again with the text typed.
    void Procurar();
    // The settlement window on the chosen receivable; false when none is.
    bool Baixar();
    int IdEscolhido() const;

private:
    TdtmFiscaloria &m_fiscaloria;
    QString m_procurado; // the text of the last search
};
