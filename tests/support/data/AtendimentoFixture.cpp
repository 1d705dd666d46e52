/*
 * Builds a fixed attendance data set by collecting SQL INSERT texts in one list and running them
 * in order through the given connection. Reference rows go first (configuration, employees,
 * situations, actions), then four clients and four prospects named from the name tables, then the
 * same history rows once for each history table. Nome reads those same name tables, so a test can
 * compare a shown name with what Criar wrote.
 */
#include "support/data/AtendimentoFixture.h"

#include "data/Connection.h"

#include <QStringList>

namespace AtendimentoFixture {

namespace {

// A name's position gives its key: index id - 1, so Carlos is client 1 and Mário is prospect 4.
const char *const Clientes[] = { "Carlos", "Alice", "Bruno", "Daniela" };
const char *const Potenciais[] = { "Pedro", "Olga", "Nina", "Mário" };

// Every field except id is SQL text pasted into the statement; only dia is wrapped in quotes, so
// "NULL" in acao, atendente or situacao becomes SQL NULL.
struct Historico
{
    int id;
    const char *pai;
    const char *dia;
    const char *acao, *atendente, *situacao;
};
// Written twice, once into each history table, with the same ID_HISTORICO keys in both.
const Historico Linhas[] = {
    { 101, "1", "2024-03-01 00:00", "30", "10", "21" },
    { 102, "1", "2024-03-10 14:30", "30", "10", "20" },
    { 103, "2", "2024-02-15 00:00", "31", "11", "20" },
    { 104, "2", "2024-03-20 00:00", "30", "10", "20" },
    { 105, "3", "2024-02-01 00:00", "30", "11", "21" },
    { 106, "3", "2024-04-05 00:00", "NULL", "NULL", "NULL" },
};

} // namespace

QString Nome(bool potenciais, int id)
{
    // id must be from 1 to 4 because it indexes a four-name table; Nome(true, 2) gives "Olga".
    return QString::fromUtf8((potenciais ? Potenciais : Clientes)[id - 1]);
}

bool Criar(Connection &banco)
{
    QStringList sql = {
        QStringLiteral("INSERT INTO CRM_CONFIGURACAO (ID_CONFIGURACAO, ID_FUNCAO_ATENDENTE) VALUES (1, 5)"),
        QStringLiteral("INSERT INTO TLV_FUNCIONARIOS (ID_FUNCIONARIO, ID_FUNCAO, TX_NOME, TP_SITUACAO) VALUES (10, 5, "
                       "'Ana', 'A')"),
        QStringLiteral("INSERT INTO TLV_FUNCIONARIOS (ID_FUNCIONARIO, ID_FUNCAO, TX_NOME, TP_SITUACAO) VALUES (11, 5, "
                       "'Beto', 'A')"),
        QStringLiteral("INSERT INTO TLV_FUNCIONARIOS (ID_FUNCIONARIO, ID_FUNCAO, TX_NOME, TP_SITUACAO) VALUES (12, 5, "
                       "'Caio', 'I')"),
        QStringLiteral("INSERT INTO CRM_SITUACOES (ID_SITUACAO, TX_DESCRICAO) VALUES (20, 'Retornar')"),
        QStringLiteral("INSERT INTO CRM_SITUACOES (ID_SITUACAO, TX_DESCRICAO) VALUES (21, 'Concluído')"),
        QStringLiteral("INSERT INTO CRM_SITUACOES (ID_SITUACAO, TX_DESCRICAO) VALUES (22, 'Aguardando')"),
        QStringLiteral("INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (30, 'Ligação')"),
        QStringLiteral("INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (31, 'Visita')"),
    };
    // Runs for keys 1 to 4, the size of both name tables; %1 appears several times, so id 3 gives
    // code 'C003' and phone '19 3333-0003'.
    for (int id = 1; id <= 4; ++id) {
        sql << QStringLiteral(
            "INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_CIDADE, TX_ESTADO, TX_TELEFONE, "
            "TP_SITUACAO) VALUES (%1, 'C00%1', '%2', 'Campinas', 'SP', '19 3333-000%1', 'A')")
                   .arg(id)
                   .arg(Nome(false, id));
        sql << QStringLiteral(
            "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, CD_POTENCIAL, TX_NOME, TX_CIDADE, TX_ESTADO, "
            "TX_TELEFONE, TP_SITUACAO) VALUES (%1, 'P00%1', '%2', 'Santos', 'SP', '13 4444-000%1', 'A')")
                   .arg(id)
                   .arg(Nome(true, id));
    }
    // The same rows go into both history tables, so client and prospect screens can be tested over
    // identical history.
    for (const char *tabela : { "CRM_CLIENTES_HISTORICO", "CRM_POTENCIAIS_HISTORICO" }) {
        // Chooses the parent key column from the table name: ID_CLIENTE for the client history,
        // ID_POTENCIAL otherwise.
        const QString pai = QLatin1String(tabela) == QLatin1String("CRM_CLIENTES_HISTORICO")
            ? QStringLiteral("ID_CLIENTE")
            : QStringLiteral("ID_POTENCIAL");
        // The first arg fills %1 and %2, h.id fills %3 in both places, and the last arg fills %4
        // to %8; row 106 gives VALUES (106, 3, '2024-04-05 00:00', '09:00', NULL, NULL, NULL,
        // 'Contato 106').
        for (const Historico &h : Linhas)
            sql << QStringLiteral(
                "INSERT INTO %1 (ID_HISTORICO, %2, DT_HISTORICO, HR_HISTORICO, ID_ACAO, ID_FUNCIONARIO, "
                "ID_SITUACAO, TX_CONTATO) VALUES (%3, %4, '%5', '09:00', %6, %7, %8, 'Contato %3')")
                       .arg(QLatin1String(tabela), pai)
                       .arg(h.id)
                       .arg(QLatin1String(h.pai), QLatin1String(h.dia), QLatin1String(h.acao),
                           QLatin1String(h.atendente), QLatin1String(h.situacao));
    }
    // Statements run in list order and the loop stops at the first failure; rows already written
    // are not undone here.
    for (const QString &comando : std::as_const(sql))
        if (!banco.execute(comando))
            return false;
    // Reached only when every statement executed.
    return true;
}

} // namespace AtendimentoFixture
