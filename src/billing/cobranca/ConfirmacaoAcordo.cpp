#include "billing/cobranca/ConfirmacaoAcordo.h"

#include "billing/cobranca/DocumentoContaBancaria.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/SqlStatement.h"
#include "data/UnidadeTrabalho.h"
#include "framework/CursorOcupado.h"
#include "framework/services/Services.h"
#include "system/EsperaBloqueio.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <optional>

namespace {

const QString Fechar = QStringLiteral(
    "UPDATE FSC_RECEBIMENTOS SET TP_SITUACAO = 'X', TX_DESCRICAO = SUBSTRING(COALESCE(TX_DESCRICAO, '') || "
    "' (Liquidado por Acordo)' FROM 1 FOR 100), ID_USUARIO = ?, DT_ATUALIZACAO = ? WHERE ID_RECEBIMENTO = ? "
    "AND TP_RECEBIMENTO = 'R' AND TP_SITUACAO <> 'X' AND DT_RECEBIMENTO IS NULL RETURNING ID_RECEBIMENTO");
// The entry takes the revenue account too: its settlement opens with it.
const QString Entrada = QStringLiteral(
    "UPDATE FSC_RECEBIMENTOS SET TP_RECEBIMENTO = 'R', ID_CONTA_RECEITA = ?, ID_USUARIO = ?, DT_ATUALIZACAO = ? "
    "WHERE ID_RECEBIMENTO = ? AND TP_RECEBIMENTO = 'S' RETURNING ID_RECEBIMENTO");
const QString Parcela = QStringLiteral(
    "UPDATE FSC_RECEBIMENTOS SET TP_RECEBIMENTO = 'R', ID_CONTA_RECEITA = ?, TL_OBSERVACAO = ?, ID_USUARIO = ?, "
    "DT_ATUALIZACAO = ? WHERE ID_RECEBIMENTO = ? AND TP_RECEBIMENTO = 'S' RETURNING ID_RECEBIMENTO");

// Runs one statement in the unit of work under way without showing its
// error (a row held by another workstation is an expected outcome here).
// False when no row was changed or it failed; the unit then cannot commit.
bool Alterar(Connection &conexao, const QString &sql, const QVector<QVariant> &valores)
{
    return conexao.run(
        Connection::Mode::Write,
        [&](Connection::Work &w) {
            SqlStatement &st = w.statement(sql);
            st.bind(w.status, w.transaction, valores);
            st.execute(w.status, w.transaction);
            return !st.readValues(w.status, w.transaction).value(0).isNull();
        },
        nullptr, true);
}

TravaRecebimento::Mostrado Mostrado(const ConfirmacaoAcordo::Pedido &pedido, int debito)
{
    for (const TravaRecebimento::Mostrado &m : pedido.mostrados)
        if (m.id == debito)
            return m;
    return { debito, {} };
}

QVariant Opcional(int chave)
{
    return chave == 0 ? QVariant() : QVariant(chave);
}

const QString Numerar
    = QStringLiteral("UPDATE FSC_RECEBIMENTOS SET CD_CREDITO = ?, VL_BOLETO_TAXA = ? WHERE ID_RECEBIMENTO = ? AND "
                     "TP_RECEBIMENTO = 'R' RETURNING ID_RECEBIMENTO");

// The rows take the bank account's next numbers, in their order, inside the
// unit under way. False when they could not: *colisao tells whether another
// workstation held the account (any other error has been shown).
bool NumerarDocumentos(
    Connection &conexao, const ConfirmacaoAcordo::Pedido &pedido, DatabaseError &falha, bool &colisao)
{
    colisao = false;
    if (pedido.idContaBancaria == 0 || pedido.linhas.isEmpty())
        return true;
    QList<DocumentoContaBancaria::Documento> documentos;
    switch (DocumentoContaBancaria(conexao).Reservar(
        pedido.idContaBancaria, pedido.idUsuario, int(pedido.linhas.size()), documentos, &falha)) {
    case DocumentoContaBancaria::Situacao::NaoNumera:
        return true;
    case DocumentoContaBancaria::Situacao::Falhou:
        colisao = EsperaBloqueio::EhColisao(falha);
        if (!colisao)
            conexao.reportError(falha);
        return false;
    case DocumentoContaBancaria::Situacao::Numerado:
        break;
    }
    for (qsizetype i = 0; i < pedido.linhas.size(); ++i)
        if (!Alterar(conexao, Numerar,
                { documentos.at(i).numero, QVariant::fromValue(documentos.at(i).taxa), pedido.linhas.at(i) }))
            return false;
    return true;
}

// One attempt in one unit of work; nothing when the bank account's counter
// was held by another workstation (all was undone: try again).
std::optional<ConfirmacaoAcordo::Resultado> Tentar(Connection &conexao, const ConfirmacaoAcordo::Pedido &pedido,
    int *debitoFechado, QString *recusa, DatabaseError &colisao)
{
    using Resultado = ConfirmacaoAcordo::Resultado;
    const QDateTime agora = Services::clock().now();
    UnidadeTrabalho unidade(conexao);
    if (!unidade.iniciada())
        return Resultado::Falhou;
    for (int debito : pedido.debitos) {
        const std::optional<QString> mudou = TravaRecebimento::Verificar(conexao, Mostrado(pedido, debito));
        if (mudou || !Alterar(conexao, Fechar, { pedido.idUsuario, agora, debito })) {
            if (debitoFechado)
                *debitoFechado = debito;
            if (recusa)
                *recusa = mudou.value_or(QString());
            unidade.desfazer();
            return Resultado::DebitoFechado;
        }
    }
    for (int linha : pedido.linhas) {
        const bool ok = linha == pedido.idEntrada
            ? Alterar(conexao, Entrada, { Opcional(pedido.idPlanoContaReceita), pedido.idUsuario, agora, linha })
            : Alterar(conexao, Parcela,
                { Opcional(pedido.idPlanoContaReceita),
                    pedido.observacao.isEmpty() ? QVariant() : QVariant(pedido.observacao), pedido.idUsuario, agora,
                    linha });
        if (!ok) {
            unidade.desfazer();
            return Resultado::SimulacaoPerdida;
        }
    }
    // The numbers last: the bank account's counter is held for as short a
    // time as can be.
    bool colidiu = false;
    if (!NumerarDocumentos(conexao, pedido, colisao, colidiu)) {
        unidade.desfazer();
        if (colidiu)
            return std::nullopt;
        return Resultado::Falhou;
    }
    return unidade.confirmar() ? Resultado::Confirmado : Resultado::Falhou;
}

} // namespace

ConfirmacaoAcordo::Resultado ConfirmacaoAcordo::Executar(
    Connection &conexao, const Pedido &pedido, int *debitoFechado, QString *recusa)
{
    const CursorOcupado cursor;
    QElapsedTimer prazo;
    prazo.start();
    const qint64 limiteMs = qint64(std::max(conexao.lockTimeout(), 1)) * 1000;
    for (int tentativa = 1;; ++tentativa) {
        DatabaseError colisao;
        const std::optional<Resultado> feito = Tentar(conexao, pedido, debitoFechado, recusa, colisao);
        if (feito)
            return *feito;
        if (prazo.elapsed() >= limiteMs) {
            EsperaBloqueio::InformarEmUso(conexao, colisao);
            return Resultado::Falhou;
        }
        QThread::msleep(std::min(5 * tentativa, 100));
    }
}
