/*
 * Writes a collection data set through the given connection: fixed reference rows, then one client
 * per entry of Clientes and one receivable per entry of Recebimentos, then two key counters. All
 * statements are gathered in one list first and run in that order, so settings, accounts and
 * follow-ups exist before the clients and receivables that go with them. The first failing
 * statement stops the run with false. Receivables point at their client only through the ledger
 * number that each client row carries in ID_PLANOCONTA.
 */
#include "support/data/CobrancaFixture.h"

#include "data/Connection.h"

#include <QStringList>

namespace CobrancaFixture {

namespace {

// One client row; plano is written to ID_PLANOCONTA and is the value a receivable uses in
// ID_CONTA_DEBITO to belong to this client.
struct Cliente
{
    int id;
    // codigo is text and need not be numeric: client 4 has "ABC".
    const char *codigo, *nome, *cidade, *tipo;
    int plano;
};
// Five clients with ledgers 501 to 505; the key and the ledger differ by 500 for each.
const Cliente Clientes[] = {
    { 1, "1234", "Carlos", "Campinas", "F", 501 },
    { 2, "2001", "Alice", "Santos", "J", 502 },
    { 3, "3001", "Bruno", "Campinas", "F", 503 },
    { 4, "ABC", "Daniela", "Campinas", "F", 504 },
    { 5, "5001", "Eva", "Campinas", "F", 505 },
};

// situacao and recebido are pasted as SQL text: recebido is either NULL or a quoted date, and
// situacao is wrapped in quotes.
struct Recebimento
{
    int id, plano;
    const char *vencimento, *valor, *situacao, *recebido;
};
// Only 1022 (situation 'X') and 1041 (situation 'B' with a receipt date) are not open; every other
// row is 'A' with no receipt date.
const Recebimento Recebimentos[] = {
    { 1001, 501, "2024-01-01", "100", "A", "NULL" },
    { 1002, 501, "2024-01-21", "200", "A", "NULL" },
    { 1003, 501, "2024-02-15", "50", "A", "NULL" },
    { 1011, 502, "2023-12-01", "400", "A", "NULL" },
    { 1012, 502, "2024-01-26", "300", "A", "NULL" },
    { 1021, 503, "2024-01-11", "1000", "A", "NULL" },
    { 1022, 503, "2024-01-05", "500", "X", "NULL" },
    { 1031, 504, "2024-01-16", "80", "A", "NULL" },
    { 1041, 505, "2024-01-10", "70", "B", "'2024-01-20'" },
};

} // namespace

bool Criar(Connection &banco)
{
    // Reference rows that the client and receivable rows refer to: settings, attendant,
    // situations, action, ledger and bank accounts, and three client follow-ups.
    QStringList sql = {
        QStringLiteral("INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, PR_JUROS, PR_MULTA) VALUES (1, 0.33, 2)"),
        QStringLiteral("INSERT INTO CRM_CONFIGURACAO (ID_CONFIGURACAO, ID_FUNCAO_ATENDENTE) VALUES (1, 5)"),
        QStringLiteral("INSERT INTO TLV_FUNCIONARIOS (ID_FUNCIONARIO, ID_FUNCAO, TX_NOME, TP_SITUACAO) "
                       "VALUES (10, 5, 'Ana', 'A')"),
        QStringLiteral("INSERT INTO CRM_SITUACOES (ID_SITUACAO, TX_DESCRICAO) VALUES (20, 'Retornar')"),
        QStringLiteral("INSERT INTO CRM_SITUACOES (ID_SITUACAO, TX_DESCRICAO) VALUES (21, 'Concluído')"),
        QStringLiteral("INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (30, 'Ligação')"),
        QStringLiteral(
            "INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA) VALUES (601, 'Banco Teste', 'A')"),
        QStringLiteral("INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA, TP_GRUPO, TP_SITUACAO) VALUES "
                       "(701, 'Acordo', 'A', 'R', 'A')"),
        QStringLiteral(
            "INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, TX_DESCRICAO, ID_PLANOCONTA, TP_SITUACAO, "
            "TP_DOCUMENTO, CD_DOCUMENTO, VL_COBRANCA) VALUES (1, 'Banco Teste', 601, 'A', 'A', '00041', 2.5)"),
        QStringLiteral("INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, TX_DESCRICAO, ID_PLANOCONTA, TP_SITUACAO, "
                       "TP_DOCUMENTO, CD_DOCUMENTO) VALUES (2, 'Carteira', 602, 'A', 'M', '00007')"),
        QStringLiteral("INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, DT_HISTORICO, HR_HISTORICO, "
                       "ID_SITUACAO) VALUES (201, 1, '2024-02-05', '09:00', 20)"),
        QStringLiteral("INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, DT_HISTORICO, HR_HISTORICO, "
                       "ID_SITUACAO) VALUES (202, 2, '2024-01-10', '09:00', 21)"),
        QStringLiteral("INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, DT_HISTORICO, HR_HISTORICO, "
                       "ID_SITUACAO) VALUES (203, 3, '2024-02-20', '09:00', 20)"),
    };
    // The first arg fills every %1, the four-string arg fills %2 to %5, the last fills %6; client
    // 2 gives phone '19 3333-0002' and mobile '19 98888-0002'.
    for (const Cliente &c : Clientes)
        sql << QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_CIDADE, TX_ESTADO, "
                              "TP_CLIENTE, ID_PLANOCONTA, TX_TELEFONE, TX_CELULAR, TP_SITUACAO) VALUES "
                              "(%1, '%2', '%3', '%4', 'SP', '%5', %6, '19 3333-000%1', '19 98888-000%1', 'A')")
                   .arg(c.id)
                   .arg(QLatin1String(c.codigo), QLatin1String(c.nome), QLatin1String(c.cidade), QLatin1String(c.tipo))
                   .arg(c.plano);
    // %1 is used for both ID_RECEBIMENTO and ID_LANCAMENTO; recebido goes in unquoted so "NULL"
    // stays SQL NULL.
    for (const Recebimento &r : Recebimentos)
        sql << QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, DT_VENCIMENTO, "
                              "VL_DOCUMENTO, TP_SITUACAO, TP_RECEBIMENTO, TP_PRIORIDADE, DT_RECEBIMENTO, TX_DESCRICAO, "
                              "TP_LANCAMENTO, ID_LANCAMENTO) VALUES (%1, %2, '%3', %4, '%5', 'R', 'N', %6, "
                              "'Mensalidade', 'FSC', %1)")
                   .arg(r.id)
                   .arg(r.plano)
                   .arg(QLatin1String(r.vencimento), QLatin1String(r.valor), QLatin1String(r.situacao),
                       QLatin1String(r.recebido));
    // The counters start past the fixture's keys.
    sql << QStringLiteral("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('FSC_RECEBIMENTOS', 5000)");
    // Both counters start at the same 5000, above every fixed key written here for those tables.
    sql << QStringLiteral("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('CRM_CLIENTES_HISTORICO', 5000)");
    // Runs in list order and stops at the first failure; nothing already written is undone here.
    for (const QString &comando : std::as_const(sql))
        if (!banco.execute(comando))
            return false;
    // Reached only when every statement executed.
    return true;
}

} // namespace CobrancaFixture
