/*
 * Builds the SQL text and bound parameters for the receivables a billing run prints. The fixed
 * block in Colunas (columns, joins and base filters) is copied line by line. Montar then appends
 * filters chosen from the EntradasCobranca inputs, inserting each one's named parameter into the
 * same map, and ends with an ORDER BY. The result pairs the newline-joined query with that map, so
 * each placeholder appended here has its value in parametros.
 */
#include "billing/boletos/SelecaoCobranca.h"

#include "billing/boletos/EntradasCobranca.h"

#include <QDateTime>
#include <QStringList>

namespace {

// Each element is one line of the query, joined with newlines in Montar, so the trailing commas
// belong to the SQL and the last column before FROM has none. VL_MULTA is the document value plus
// 2% of it: 100.00 gives 102.00. The base filters keep rows not yet received, of type 'R' and
// situation 'A', with a non-empty CD_CREDITO; later filters are appended with AND after them.
const char *const Colunas[] = {
    "SELECT",
    "FSC_CLIENTES.ID_CLIENTE,",
    "FSC_CLIENTES.CD_CLIENTE,",
    "FSC_CLIENTES.TX_NOME,",
    "FSC_CLIENTES.TX_EMAIL,",
    "FSC_CLIENTES.TX_COB_ENDERECO AS TX_ENDERECO,",
    "FSC_CLIENTES.NR_COB_NUMERO AS NR_NUMERO,",
    "FSC_CLIENTES.TX_COB_COMPLEMENTO AS TX_COMPLEMENTO,",
    "FSC_CLIENTES.TX_COB_BAIRRO AS TX_BAIRRO,",
    "FSC_CLIENTES.TX_COB_CIDADE AS TX_CIDADE,",
    "FSC_CLIENTES.TX_COB_ESTADO AS TX_ESTADO,",
    "FSC_CLIENTES.TX_COB_CEP AS TX_CEP,",
    "FSC_CLIENTES.TX_CNPJ,",
    "FSC_CLIENTES.TX_CPF,",
    "FSC_CLIENTES.TX_IE,",
    "FSC_CLIENTES.TP_CLIENTE,",
    "FSC_CLIENTES.TP_CORRESPONDENCIA,",
    "FSC_CLIENTES.TX_PAI_NOME, FSC_CLIENTES.TX_PAI_CPF, FSC_CLIENTES.TX_PAI_ENDERECO, FSC_CLIENTES.TX_PAI_BAIRRO,",
    "FSC_CLIENTES.TX_PAI_CIDADE, FSC_CLIENTES.TX_PAI_ESTADO, FSC_CLIENTES.TX_PAI_CEP,",
    "FSC_CLIENTES.TX_MAE_NOME, FSC_CLIENTES.TX_MAE_CPF, FSC_CLIENTES.TX_MAE_ENDERECO, FSC_CLIENTES.TX_MAE_BAIRRO,",
    "FSC_CLIENTES.TX_MAE_CIDADE, FSC_CLIENTES.TX_MAE_ESTADO, FSC_CLIENTES.TX_MAE_CEP,",
    "FSC_CLIENTES.TX_RESP_NOME, FSC_CLIENTES.TX_RESP_CPF, FSC_CLIENTES.TX_RESP_ENDERECO, FSC_CLIENTES.TX_RESP_BAIRRO,",
    "FSC_CLIENTES.TX_RESP_CIDADE, FSC_CLIENTES.TX_RESP_ESTADO, FSC_CLIENTES.TX_RESP_CEP,",
    "FSC_RECEBIMENTOS.ID_RECEBIMENTO,",
    "FSC_RECEBIMENTOS.ID_CONTA_CREDITO,",
    "FSC_RECEBIMENTOS.ID_CENTROCUSTO,",
    "FSC_RECEBIMENTOS.TX_DESCRICAO,",
    "FSC_RECEBIMENTOS.TX_REFERENCIA,",
    "FSC_RECEBIMENTOS.CD_CREDITO,",
    "FSC_RECEBIMENTOS.DT_EMISSAO,",
    "FSC_RECEBIMENTOS.DT_VENCIMENTO,",
    "FSC_RECEBIMENTOS.VL_DOCUMENTO,",
    "COALESCE(FSC_RECEBIMENTOS.VL_BOLETO_DESCONTO_FIXO, 0) AS VL_DESCONTO_FIXO,",
    "FSC_RECEBIMENTOS.VL_DOCUMENTO - COALESCE(FSC_RECEBIMENTOS.VL_BOLETO_DESCONTO_FIXO, 0) AS VL_LIQUIDO,",
    "FSC_RECEBIMENTOS.VL_DOCUMENTO + (FSC_RECEBIMENTOS.VL_DOCUMENTO * 2 / 100) AS VL_MULTA,",
    "FSC_RECEBIMENTOS.NR_PARCELA,",
    "FSC_RECEBIMENTOS.NR_PARCELAS,",
    "FSC_RECEBIMENTOS.TL_MENSAGENS,",
    "FSC_RECEBIMENTOS.TL_INSTRUCOES,",
    // The slip's own rates, else the company's settings, for the instructions.
    "COALESCE(NULLIF(FSC_RECEBIMENTOS.PR_BOLETO_MULTA, 0),",
    " (SELECT FIRST 1 PR_MULTA FROM FSC_CONFIGURACAO ORDER BY ID_CONFIGURACAO)) AS PR_INSTRUCAO_MULTA,",
    "COALESCE(NULLIF(FSC_RECEBIMENTOS.PR_BOLETO_JUROS, 0),",
    " (SELECT FIRST 1 PR_JUROS FROM FSC_CONFIGURACAO ORDER BY ID_CONFIGURACAO)) AS PR_INSTRUCAO_JUROS,",
    "FSC_RECEBIMENTOS.PR_BOLETO_DESCONTO_DIA,",
    "FSC_RECEBIMENTOS.TL_OBSERVACAO,",
    "FSC_CENTROSCUSTO.TX_TITULO AS TX_CENTROCUSTO",
    "FROM FSC_RECEBIMENTOS",
    "JOIN FSC_CLIENTES ON FSC_RECEBIMENTOS.ID_CONTA_DEBITO = FSC_CLIENTES.ID_PLANOCONTA",
    "LEFT JOIN FSC_CENTROSCUSTO ON FSC_CENTROSCUSTO.ID_CENTROCUSTO = FSC_RECEBIMENTOS.ID_CENTROCUSTO",
    "WHERE FSC_RECEBIMENTOS.DT_RECEBIMENTO IS NULL",
    "AND FSC_RECEBIMENTOS.TP_RECEBIMENTO = 'R'",
    "AND FSC_RECEBIMENTOS.TP_SITUACAO = 'A'",
    "AND FSC_RECEBIMENTOS.CD_CREDITO IS NOT NULL",
    "AND FSC_RECEBIMENTOS.CD_CREDITO <> ''",
};

} // namespace

SelecaoCobranca SelecaoCobranca::Montar(const EntradasCobranca &e)
{
    QStringList linhas;
    for (const char *linha : Colunas)
        linhas.append(QString::fromLatin1(linha));
    QVariantMap p;
    // Mode 'F' filters by the receivable id when no entry id is given or a receivable id is set,
    // otherwise by the entry id together with its type. With both ids 0 the query binds
    // ID_RECEBIMENTO = 0.
    if (e.ModoSelecao == u'F') {
        if (e.IdLancamento == 0 || e.IdRecebimento != 0) {
            linhas.append(QStringLiteral("AND FSC_RECEBIMENTOS.ID_RECEBIMENTO = :ID_RECEBIMENTO"));
            p.insert(QStringLiteral("ID_RECEBIMENTO"), e.IdRecebimento);
        } else {
            linhas.append(QStringLiteral("AND FSC_RECEBIMENTOS.ID_LANCAMENTO = :ID_LANCAMENTO "
                                         "AND FSC_RECEBIMENTOS.TP_LANCAMENTO = :TP_LANCAMENTO"));
            p.insert(QStringLiteral("ID_LANCAMENTO"), e.IdLancamento);
            p.insert(QStringLiteral("TP_LANCAMENTO"), e.TipoLancamento);
        }
    } else if (e.ModoSelecao == u'S') {
        // Mode 'S' adds each due-date bound only when its date is valid, and always restricts to
        // the receiving account. Any other mode adds neither branch's filters.
        if (e.DataInicial.isValid()) {
            linhas.append(QStringLiteral("AND FSC_RECEBIMENTOS.DT_VENCIMENTO >= :DT_INICIAL"));
            // The start date is bound as the first instant of that day, so >= keeps every time on
            // it.
            p.insert(QStringLiteral("DT_INICIAL"), e.DataInicial.startOfDay());
        }
        if (e.DataFinal.isValid()) {
            // The whole last day, whatever time the due date holds.
            linhas.append(QStringLiteral("AND FSC_RECEBIMENTOS.DT_VENCIMENTO < :DT_FINAL"));
            p.insert(QStringLiteral("DT_FINAL"), e.DataFinal.addDays(1).startOfDay());
        }
        linhas.append(QStringLiteral("AND FSC_RECEBIMENTOS.ID_CONTA_CREDITO = :ID_CONTA_CREDITO"));
        p.insert(QStringLiteral("ID_CONTA_CREDITO"), e.IdContaCorrente);
    }
    // The client and cost-centre filters apply in every mode; an id of 0 means no filter.
    if (e.IdCliente != 0) {
        linhas.append(QStringLiteral("AND FSC_CLIENTES.ID_CLIENTE = :ID_CLIENTE"));
        p.insert(QStringLiteral("ID_CLIENTE"), e.IdCliente);
    }
    if (e.IdCentroCusto != 0) {
        linhas.append(QStringLiteral("AND FSC_RECEBIMENTOS.ID_CENTROCUSTO = :ID_CENTROCUSTO"));
        p.insert(QStringLiteral("ID_CENTROCUSTO"), e.IdCentroCusto);
    }
    // Order "I" lists each client's due dates newest first; any other value lists them oldest
    // first. The client name is the first key either way.
    linhas.append(e.OrdemCobranca == QStringLiteral("I")
            ? QStringLiteral("ORDER BY FSC_CLIENTES.TX_NOME, FSC_RECEBIMENTOS.DT_VENCIMENTO DESC")
            : QStringLiteral("ORDER BY FSC_CLIENTES.TX_NOME, FSC_RECEBIMENTOS.DT_VENCIMENTO"));
    return { linhas.join(u'\n'), p };
}
