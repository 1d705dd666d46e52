/*
 * A bank-paid receivable is settled in two steps. Baixar reads the row under a lock and hands it
 * to BaixarLido. BaixarLido checks the type, the open state and both values, then derives the
 * amount due and the amount received through CalculoBaixa. It writes the row with an UPDATE whose
 * WHERE repeats the open conditions. Every outcome comes back as a Desfecho with a reason for the
 * clerk.
 */
#include "billing/baixa/LiquidacaoBancaria.h"

#include "billing/baixa/CalculoBaixa.h"
#include "billing/comum/Consultas.h"
#include "data/Connection.h"
#include "data/ValueConversion.h"
#include "finance/SituacaoRecebimento.h"
#include "funcoes/uFuncoes.h"

namespace LiquidacaoBancaria {

namespace {

QString Reais(Money valor)
{
    return valor.toDisplayString(2);
}

} // namespace

Lido Ler(const QVector<QVariant> &l)
{
    // Columns are read by position in ColunasLidas order. recebido is true exactly when
    // DT_RECEBIMENTO is not null, and the document value is rounded to cents before it is
    // compared.
    return { l.value(0).toString().trimmed(), l.value(1).toString().trimmed(), l.value(2).toString().trimmed(),
        !l.value(3).isNull(), Arredondar(ValueConversion::toMoney(l.value(4))) };
}

Desfecho Baixar(Connection &conexao, const Pagamento &p, int idUsuario, const QDateTime &momento)
{
    bool ok = false;
    // WITH LOCK takes the row's lock inside the caller's transaction before the checks read it.
    const QVector<QVariant> l = conexao.selectRow(
        QStringLiteral("SELECT %1 FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ? WITH LOCK").arg(ColunasLidas),
        { p.idRecebimento }, &ok);
    // Only a failed select is Falhou. A missing row yields an empty tipo through Ler, which
    // BaixarLido answers with NaoEncontrada.
    if (!ok)
        return { Resultado::Falhou, QStringLiteral("O banco de dados recusou a baixa.") };
    return BaixarLido(conexao, p, Ler(l), idUsuario, momento);
}

Desfecho BaixarLido(Connection &conexao, const Pagamento &p, const Lido &lido, int idUsuario, const QDateTime &momento)
{
    if (lido.tipo != QLatin1String("R"))
        return { Resultado::NaoEncontrada, QStringLiteral("Recebimento não encontrado.") };
    if (lido.recebido || lido.situacao != QLatin1String("A"))
        return { Resultado::JaBaixada, QStringLiteral("Recebimento já baixado ou fora da cobrança.") };
    const Money documento = lido.documento;
    if (documento != p.documento)
        return { Resultado::ValorDiferente,
            QStringLiteral("Valor do documento %1 difere do enviado ao banco (%2).")
                .arg(Reais(documento), Reais(p.documento)) };
    const Money juros = Arredondar(p.juros);
    const Money desconto = Arredondar(p.desconto);
    // What the window would take as due: the slip's value with its charges.
    const Money devido = CalculoBaixa::ValorDevido({}, documento, juros, p.taxa, desconto);
    if (Arredondar(p.pago) != devido)
        return { Resultado::ValorDiferente,
            QStringLiteral("Valor pago %1 difere do devido %2.").arg(Reais(p.pago), Reais(devido)) };
    // In the same example the amount received is 101.20, because the fee is left out.
    const Money recebido = CalculoBaixa::ValorRecebido({}, juros, desconto, documento);
    const QString nova
        = SituacaoRecebimento(lido.situacao, lido.prioridade, { documento, desconto, {}, juros, recebido });
    // The payment date stands in for the credit date when the bank sent none.
    const QDate credito = p.credito.isValid() ? p.credito : p.data;
    bool ok = false;
    // ID_LANCAMENTO keeps a nonzero value, otherwise it takes the receivable's own id. Both form
    // columns take p.forma, and VL_FORMA_1 takes the whole amount due.
    const QVector<QVariant> gravado = Consultas::Devolvendo(conexao,
        QStringLiteral("UPDATE FSC_RECEBIMENTOS SET DT_RECEBIMENTO = ?, DT_CREDITO = ?, VL_DOCUMENTO = ?, "
                       "VL_MULTA = ?, VL_JUROS = ?, VL_DESCONTO = ?, VL_BOLETO_TAXA = ?, VL_RECEBIMENTO = ?, "
                       "ID_FORMA_CREDITO = ?, ID_FORMA_CREDITO_1 = ?, VL_FORMA_1 = ?, TP_SITUACAO = ?, "
                       "ID_LANCAMENTO = COALESCE(NULLIF(ID_LANCAMENTO, 0), ID_RECEBIMENTO), ID_USUARIO = ?, "
                       "DT_ATUALIZACAO = ? WHERE ID_RECEBIMENTO = ? AND TP_RECEBIMENTO = 'R' AND TP_SITUACAO = 'A' "
                       "AND DT_RECEBIMENTO IS NULL RETURNING ID_RECEBIMENTO"),
        { QDateTime(p.data, QTime(0, 0)), QDateTime(credito, QTime(0, 0)), QVariant::fromValue(documento),
            QVariant::fromValue(Money()), QVariant::fromValue(juros), QVariant::fromValue(desconto),
            QVariant::fromValue(p.taxa), QVariant::fromValue(recebido), p.forma, p.forma, QVariant::fromValue(devido),
            nova, idUsuario, momento, p.idRecebimento },
        &ok);
    if (!ok)
        return { Resultado::Falhou, QStringLiteral("O banco de dados recusou a baixa.") };
    // No returned id means the guarded WHERE matched no row, because the row was settled or
    // changed after it was read.
    if (gravado.value(0).isNull())
        return { Resultado::JaBaixada,
            QStringLiteral("Recebimento baixado em outra estação durante o processamento.") };
    return { Resultado::Baixada, {} };
}

} // namespace LiquidacaoBancaria
