#pragma once

#include "data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

class Connection;

// The settlement of one receivable paid at the bank, by the rules of the
// settlement window (BaixaRecebimento::Confirmar): the amounts to cents, the
// amount received without the slip fee (CalculoBaixa::ValorRecebido), the
// first receiving form with the whole payment, the credit date, the
// situation the receivable's rules give it (SituacaoRecebimento), the stamps.
// Runs inside the caller's unit of work; the receivable is locked first and
// settled only while it is still open with the value the bank was sent.
namespace LiquidacaoBancaria {

struct Pagamento
{
    int idRecebimento = 0;
    QDate data; // paid on
    QDate credito; // credited to the account on
    Money documento; // the document value the bank holds
    Money taxa; // the slip fee inside the slip's value
    Money pago; // what the payer paid
    Money juros; // interest and fine, as the bank reports them together
    Money desconto; // discount and rebate
    QVariant forma; // the receiving form (the bank account's ID_FORMA_BOLETO)
};

enum class Resultado {
    Baixada,
    NaoEncontrada, // no such receivable
    JaBaixada, // settled, closed by agreement or left out of collection here
    ValorDiferente, // its value, or what was paid, is not what the slip asked
    Falhou // the database refused: the unit is failed
};

struct Desfecho
{
    Resultado resultado = Resultado::Falhou;
    QString motivo; // for the clerk, when not settled
};

Desfecho Baixar(Connection &conexao, const Pagamento &pagamento, int idUsuario, const QDateTime &momento);

// The receivable as the caller read it inside its unit of work (a null
// tipo: no such receivable).
struct Lido
{
    QString tipo; // TP_RECEBIMENTO
    QString situacao;
    QString prioridade;
    bool recebido = false; // it has a settlement date
    Money documento;
};
// The columns of FSC_RECEBIMENTOS a Lido is read from, in its order.
inline const QString ColunasLidas
    = QStringLiteral("TP_RECEBIMENTO, TP_SITUACAO, TP_PRIORIDADE, DT_RECEBIMENTO, VL_DOCUMENTO");
Lido Ler(const QVector<QVariant> &colunas);
// The same settlement on the row as read: written only while the row is
// still open with that value (another workstation may have settled it
// since), so no lock is taken first.
Desfecho BaixarLido(
    Connection &conexao, const Pagamento &pagamento, const Lido &lido, int idUsuario, const QDateTime &momento);

} // namespace LiquidacaoBancaria
