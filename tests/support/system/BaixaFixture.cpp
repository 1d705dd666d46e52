/*
 * Seeds a database with the settlement fixture and denies single rights to the test group. In
 * Criar, every insert is chained with &&, so the first failing statement skips all the rest and
 * Criar returns false. NegarDireito writes a right and its denial through the system module's own
 * connection. It then re-reads the module's rights datasets that are already open, so that they
 * see the new rows.
 */
#include "support/system/BaixaFixture.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "system/udtmSistema.h"

#include <QDateTime>
#include <QVariant>

namespace BaixaFixture {

bool Criar(Connection &banco, const QString &impressora)
{
    const QVariant semData;
    // Empties the company table first, so that inserting company id 1 does not collide with a
    // company row already there, such as the default row a new database gets.
    bool ok = banco.execute(QStringLiteral("DELETE FROM SIS_EMPRESA"));
    ok = ok
        && banco.execute(QStringLiteral("INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME, TX_CIDADE, TX_TELEFONE, "
                                        "TX_CNPJ) VALUES (1, ?, ?, ?, ?)"),
            { QStringLiteral("Comércio Ávila"), QStringLiteral("São Paulo"), QStringLiteral("(11) 3333-4444"),
                QStringLiteral("12.345.678/0001-90") });
    ok = ok
        && banco.execute(QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) "
                                        "VALUES (1, ?, 10)"),
            { QStringLiteral("José Araújo") });
    // One statement serves all four accounts. Only the id, title, group and current-account flag
    // vary, while type and situation are fixed at 'A'. The flag is 'S' only for accounts 30 and
    // 31.
    const char *contas = "INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA, TP_GRUPO, "
                         "TP_CONTACORRENTE, TP_SITUACAO) VALUES (?, ?, 'A', ?, ?, 'A')";
    ok = ok
        && banco.execute(
            QLatin1String(contas), { 10, QStringLiteral("José Araújo"), QStringLiteral("A"), QStringLiteral("N") });
    ok = ok
        && banco.execute(QLatin1String(contas),
            { ContaReceita, QStringLiteral("Mensalidades"), QStringLiteral("R"), QStringLiteral("N") });
    ok = ok
        && banco.execute(QLatin1String(contas),
            { ContaCaixa, QStringLiteral("Caixa Loja"), QStringLiteral("A"), QStringLiteral("S") });
    ok = ok
        && banco.execute(QLatin1String(contas),
            { ContaBanco, QStringLiteral("Banco Central"), QStringLiteral("A"), QStringLiteral("S") });
    ok = ok
        && banco.execute(QStringLiteral("INSERT INTO FSC_CONTASCAIXA (ID_CONTACAIXA, TX_DESCRICAO, ID_PLANOCONTA, "
                                        "TX_IMPRESSORA, NR_AVANCO, TP_CORTAR) VALUES (1, 'Caixa Loja', ?, ?, 5, 'S')"),
            { ContaCaixa, impressora });
    const char *formas = "INSERT INTO FSC_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (?, ?)";
    ok = ok && banco.execute(QLatin1String(formas), { 1, QStringLiteral("Dinheiro") });
    ok = ok && banco.execute(QLatin1String(formas), { 2, QStringLiteral("Cheque") });
    ok = ok && banco.execute(QLatin1String(formas), { 3, QStringLiteral("Cartão") });
    const char *recebimento = "INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, TP_SITUACAO, "
                              "ID_CONTA_DEBITO, DT_VENCIMENTO, VL_DOCUMENTO, VL_MULTA, VL_JUROS, VL_DESCONTO, "
                              "VL_BOLETO_TAXA, DT_RECEBIMENTO, VL_RECEBIMENTO, CD_CREDITO) "
                              "VALUES (?, 'R', 'A', 10, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The settled receivable is received at 100 + 2 fine + 0.30 interest - 0 discount + 1.50 fee =
    // 103.80. No receiving-account column is given.
    ok = ok
        && banco.execute(QLatin1String(recebimento),
            { Recebimento, QDateTime(QDate(2024, 1, 10), QTime(0, 0)), 100.0, 2.0, 0.3, 0.0, 1.5,
                QDateTime(QDate(2024, 1, 31), QTime(0, 0)), 103.8, QStringLiteral("ENT-1") });
    // The invalid QVariant writes NULL for fine, interest, discount, fee, settlement date and
    // received value, which leaves the receivable open.
    ok = ok
        && banco.execute(QLatin1String(recebimento),
            { RecebimentoAberto, QDateTime(QDate(2024, 1, 20), QTime(0, 0)), 90.0, semData, semData, semData, semData,
                semData, semData, QStringLiteral("PARC-2") });
    return ok;
}

bool NegarDireito(TdtmSistema &sistema, int idAcesso, const QString &codigo)
{
    Connection &banco = sistema.IBODatabase;
    // The denial for group 1 ('N') is inserted only when the right itself was inserted.
    const bool ok
        = banco.execute(QStringLiteral("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO, TP_ACESSO) VALUES (?, ?, 'S')"),
              { idAcesso, codigo })
        && banco.execute(
            QStringLiteral("INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO) VALUES (1, ?, 'N')"),
            { idAcesso });
    // Only datasets that are already open are refreshed; a closed one is left as it is.
    for (Dataset *tabela : { sistema.tblAcessos, sistema.tblGruposAcessos })
        if (tabela->isActive())
            tabela->refresh();
    return ok;
}

} // namespace BaixaFixture
