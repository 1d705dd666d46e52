/*
 * Builds a benchmark database file of a given size in one pass. The schema is made on a
 * short-lived connection. A second connection then writes the base rows, the clients and their
 * ledger accounts, the prospects, the receivables in blocks of clients, and last the counter rows.
 * Each step returns false at its first failed statement, and Criar stops there. Pronto runs after
 * each phase and restarts the timer, so each printed time covers only that phase; when gfix is
 * found, page writes are async during the filling and sync again after the connection closes.
 */
#include "apoio/BancoRealista.h"

#include "apoio/ClientesExemplo.h"
#include "data/Connection.h"
#include "system/EsquemaBanco.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Clears SIS_EMPRESA and writes the fixed rows the rest depends on: company 1, the revenue and
// cash accounts whose ids the receivables use, two receiving forms and configuration 1. The &&
// chain stops at the first failed statement and leaves the earlier rows in place.
bool Basicos(Connection &c)
{
    // The placeholders take id, title, group and current-account flag, in that order; type and
    // situation are fixed literals.
    const char *contas = "INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA, TP_GRUPO, "
                         "TP_CONTACORRENTE, TP_SITUACAO) VALUES (?, ?, 'A', ?, ?, 'A')";
    const char *formas = "INSERT INTO FSC_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (?, ?)";
    return c.execute(QStringLiteral("DELETE FROM SIS_EMPRESA"))
        && c.execute(QStringLiteral("INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME, TX_CIDADE) VALUES (1, ?, ?)"),
            { QStringLiteral("Comércio Ávila"), QStringLiteral("São Paulo") })
        && c.execute(QLatin1String(contas),
            { BancoRealista::ContaReceita, QStringLiteral("Mensalidades"), QStringLiteral("R"), QStringLiteral("N") })
        && c.execute(QLatin1String(contas),
            { BancoRealista::ContaCaixa, QStringLiteral("Caixa Loja"), QStringLiteral("A"), QStringLiteral("S") })
        && c.execute(QLatin1String(formas), { 1, QStringLiteral("Dinheiro") })
        && c.execute(QLatin1String(formas), { 2, QStringLiteral("Cheque") })
        && c.execute(QStringLiteral("INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, CD_CONTA_ATIVO, "
                                    "CD_CONTA_CLIENTES) VALUES (1, '1', '1.1.03')"));
}

// Every client's ledger account, titled with its name, in one statement.
bool Contas(Connection &c)
{
    // The account ids are read from FSC_CLIENTES.ID_PLANOCONTA, so this must run after the clients
    // are written; each account copies its client's TP_SITUACAO.
    return c.execute(QStringLiteral(
        "INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, CD_CLASSIFICACAO, TP_CONTA, TP_ORIGEM, "
        "TP_GRUPO, TP_ACESSO, TP_CONTACORRENTE, TP_SITUACAO) "
        "SELECT ID_PLANOCONTA, TX_NOME, '1.1.03', 'A', 'D', 'A', 'S', 'N', TP_SITUACAO FROM FSC_CLIENTES"));
}

// The receivables of the clients in [primeiro, ultimo], built by the
// database from the clients: instalment n of a client falls due n months
// after its issue; the first seven are settled on their due date.
bool Recebimentos(Connection &c, int primeiro, int ultimo, int porCliente)
{
    // %1 is the count per client, so P yields 1..%1 and client C gets ids (C-1)*%1+1 .. C*%1; with
    // 10, client 3 gets 21..30. Emission is 2024-06-01 plus ID_CLIENTE mod 700 days. The value is
    // 50 + (7*C + 13*N) mod 500, so it stays within 50..549; client 3, N 1 gives 84. Rows with N
    // <= 7 get 'B', the cash account, form 1, a receipt date and a value; the others keep these
    // NULL.
    return c.execute(
        QStringLiteral(
            "INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, TP_SITUACAO, TP_LANCAMENTO, "
            "ID_LANCAMENTO, ID_CONTA_DEBITO, ID_CONTA_RECEITA, ID_CONTA_CREDITO, ID_FORMA_CREDITO, NR_PARCELA, "
            "NR_PARCELAS, CD_CREDITO, DT_EMISSAO, DT_LANCAMENTO, DT_VENCIMENTO, VL_DOCUMENTO, DT_RECEBIMENTO, "
            "VL_RECEBIMENTO, TP_PRIORIDADE) "
            "WITH RECURSIVE P (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM P WHERE N < %1), "
            "R AS (SELECT (C.ID_CLIENTE - 1) * %1 + P.N AS ID, C.ID_PLANOCONTA, P.N, "
            "DATEADD(MOD(C.ID_CLIENTE, 700) DAY TO TIMESTAMP '2024-06-01') AS EMISSAO, "
            "CAST(50 + MOD(C.ID_CLIENTE * 7 + P.N * 13, 500) AS DOUBLE PRECISION) AS VALOR "
            "FROM FSC_CLIENTES C CROSS JOIN P WHERE C.ID_CLIENTE BETWEEN ? AND ?) "
            "SELECT ID, 'R', IIF(N <= 7, 'B', 'A'), 'FSC', ID, ID_PLANOCONTA, %2, IIF(N <= 7, %3, NULL), "
            "IIF(N <= 7, 1, NULL), N, %1, CAST(ID AS VARCHAR(20)), EMISSAO, EMISSAO, DATEADD(N MONTH TO EMISSAO), "
            "VALOR, IIF(N <= 7, DATEADD(N MONTH TO EMISSAO), NULL), IIF(N <= 7, VALOR, NULL), 'N' FROM R")
            .arg(porCliente)
            .arg(BancoRealista::ContaReceita)
            .arg(BancoRealista::ContaCaixa),
        { primeiro, ultimo });
}

// Writes one SIS_CODIGOS row per table with the last id the filling used. The chart-of-accounts
// entry is PrimeiraConta + clients, because client n's account is PrimeiraConta + n.
bool Contadores(Connection &c, const BancoRealista::Tamanho &t)
{
    const QList<QPair<const char *, int>> ultimos { { "FSC_CLIENTES", t.clientes }, { "CRM_POTENCIAIS", t.potenciais },
        { "FSC_RECEBIMENTOS", t.recebimentos }, { "FSC_PLANOCONTAS", BancoRealista::PrimeiraConta + t.clientes } };
    // Stops at the first failed insert; the counter rows already written stay.
    for (const auto &[tabela, ultimo] : ultimos) {
        if (!c.execute(QStringLiteral("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES (?, ?)"),
                { QLatin1String(tabela), ultimo }))
            return false;
    }
    return true;
}

// The filling writes pages without waiting for the disk each time (gfix
// -w async, where the Firebird tools are installed): several times faster,
// and a half-filled file is thrown away anyway. Forced writes are set back
// at the end, as the program's databases have them.
void EscritaAssincrona(const QString &arquivo, bool assincrona = true)
{
    // Without gfix on the PATH the file keeps its forced writes, and the filling only runs slower.
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (!gfix.isEmpty())
        QProcess::execute(gfix,
            { QStringLiteral("-w"), assincrona ? QStringLiteral("async") : QStringLiteral("sync"),
                QStringLiteral("-user"), QStringLiteral("SYSDBA"), arquivo });
}

// restart() returns the milliseconds since the last start or restart and starts again, so each
// line times its own phase only. The flush makes the line appear at once even when stdout is a
// pipe.
void Pronto(QElapsedTimer &relogio, const char *parte)
{
    std::printf("%s: %.1f s\n", parte, double(relogio.restart()) / 1000.0);
    std::fflush(stdout);
}

} // namespace

bool BancoRealista::Criar(const QString &arquivo, const Tamanho &t)
{
    Connection c;
    c.setErrorHandler([](const DatabaseError &e) { std::fprintf(stderr, "%s\n", qPrintable(e.text())); });
    ConnectionSettings cfg;
    cfg.location = arquivo;
    QElapsedTimer relogio;
    relogio.start();
    {
        // The schema connection goes out of scope before gfix touches the file and before the
        // filling connection opens.
        Connection vazio;
        if (!vazio.create(cfg) || !EsquemaBanco::Criar(vazio))
            return false;
    }
    Pronto(relogio, "esquema");
    EscritaAssincrona(arquivo);
    if (!c.open(cfg) || !Basicos(c))
        return false;
    if (!ClientesExemplo::preencher(c, t.clientes, PrimeiraConta) || !Contas(c))
        return false;
    Pronto(relogio, "clientes e contas");
    if (!ClientesExemplo::preencherPotenciais(c, t.potenciais))
        return false;
    Pronto(relogio, "potenciais");
    // Per-client count, never below 1, and zero clients count as 1. 1,000,000 receivables over
    // 100,000 clients give 10; 5 over 10 clients round down to 0 and are raised to 1.
    const int porCliente = std::max(1, t.recebimentos / std::max(1, t.clientes));
    // One INSERT ... SELECT per block of 10,000 clients; 25,000 clients give the ranges 1–10,000,
    // 10,001–20,000 and 20,001–25,000.
    for (int primeiro = 1; primeiro <= t.clientes; primeiro += 10000) {
        if (!Recebimentos(c, primeiro, std::min(t.clientes, primeiro + 9999), porCliente))
            return false;
    }
    Pronto(relogio, "recebimentos");
    if (!Contadores(c, t))
        return false;
    // Closed before gfix sets forced writes back on the file.
    c.close();
    EscritaAssincrona(arquivo, false);
    return true;
}
