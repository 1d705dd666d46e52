#pragma once

#include "finance/TravaRecebimento.h"

#include <QList>
#include <QString>

class Connection;

// The writing of a confirmed agreement, all in one unit of work: every
// marked debt still open (a real receivable, not closed, not received, with
// the values the window showed, checked under a lock on its row) is closed ('X', " (Liquidado por Acordo)" after its
// description), every simulated row still simulated becomes a real receivable ('R'), the instalments with the revenue
// account and the remark; last, when the bank account numbers its documents, each row takes its document number (in the
// order of the rows, consecutive) and the account's slip fee. Each row is changed only under those conditions; when one
// is not met, or another workstation holds the row, nothing at all is written, and no document number is taken. Another
// confirmation holding the bank account's counter is waited for (tried again for the connection's lock time-out). Every
// row gets the user and time stamps.
class ConfirmacaoAcordo
{
public:
    struct Pedido
    {
        QList<int> debitos;
        QList<int> linhas; // the simulated rows, the entry among them
        int idEntrada = 0;
        QString observacao;
        int idPlanoContaReceita = 0;
        int idUsuario = 0;
        int idContaBancaria = 0; // whose document numbers the rows take (0: none)
        // What the window showed of the debts; a debt not among them is
        // only checked to be open.
        QList<TravaRecebimento::Mostrado> mostrados;
    };
    enum class Resultado { Confirmado, DebitoFechado, SimulacaoPerdida, Falhou };

    // debitoFechado receives the debt that was no longer open, and recusa
    // what the clerk is told about it (TravaRecebimento).
    static Resultado Executar(
        Connection &conexao, const Pedido &pedido, int *debitoFechado = nullptr, QString *recusa = nullptr);
};
