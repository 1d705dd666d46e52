#include "billing/baixa/LiquidacaoBancaria.h"

#include "billing/baixa/CalculoBaixa.h"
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

Desfecho Baixar(Connection &conexao, const Pagamento &p, int idUsuario, const QDateTime &momento)
{
    bool ok = false;
    const QVector<QVariant> l = conexao.selectRow(
        QStringLiteral("SELECT VL_DOCUMENTO, TP_SITUACAO, TP_PRIORIDADE, DT_RECEBIMENTO, TP_RECEBIMENTO "
                       "FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ? WITH LOCK"),
        { p.idRecebimento }, &ok);
    if (!ok)
        return { Resultado::Falhou, QStringLiteral("O banco de dados recusou a baixa.") };
    if (l.isEmpty() || l.value(4).toString().trimmed() != QLatin1String("R"))
        return { Resultado::NaoEncontrada, QStringLiteral("Recebimento não encontrado.") };
    const QString situacao = l.value(1).toString().trimmed();
    if (!l.value(3).isNull() || situacao != QLatin1String("A"))
        return { Resultado::JaBaixada, QStringLiteral("Recebimento já baixado ou fora da cobrança.") };
    const Money documento = Arredondar(ValueConversion::toMoney(l.value(0)));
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
    const Money recebido = CalculoBaixa::ValorRecebido({}, juros, desconto, documento);
    const QString nova
        = SituacaoRecebimento(situacao, l.value(2).toString(), { documento, desconto, {}, juros, recebido });
    const QDate credito = p.credito.isValid() ? p.credito : p.data;
    const bool gravou = conexao.execute(
        QStringLiteral("UPDATE FSC_RECEBIMENTOS SET DT_RECEBIMENTO = ?, DT_CREDITO = ?, VL_DOCUMENTO = ?, "
                       "VL_MULTA = ?, VL_JUROS = ?, VL_DESCONTO = ?, VL_BOLETO_TAXA = ?, VL_RECEBIMENTO = ?, "
                       "ID_FORMA_CREDITO = ?, ID_FORMA_CREDITO_1 = ?, VL_FORMA_1 = ?, TP_SITUACAO = ?, "
                       "ID_LANCAMENTO = COALESCE(NULLIF(ID_LANCAMENTO, 0), ID_RECEBIMENTO), ID_USUARIO = ?, "
                       "DT_ATUALIZACAO = ? WHERE ID_RECEBIMENTO = ?"),
        { QDateTime(p.data, QTime(0, 0)), QDateTime(credito, QTime(0, 0)), QVariant::fromValue(documento),
            QVariant::fromValue(Money()), QVariant::fromValue(juros), QVariant::fromValue(desconto),
            QVariant::fromValue(p.taxa), QVariant::fromValue(recebido), p.forma, p.forma, QVariant::fromValue(devido),
            nova, idUsuario, momento, p.idRecebimento });
    if (!gravou)
        return { Resultado::Falhou, QStringLiteral("O banco de dados recusou a baixa.") };
    return { Resultado::Baixada, {} };
}

} // namespace LiquidacaoBancaria
