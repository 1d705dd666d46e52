/*
 * Builds the benchmark's shared database. Unless it is told the file exists, it creates the
 * realistic database sized from Mundo's client, prospect and receivable counts. It then runs a
 * fixed list of configuration rows, inserts one user per workstation and adds the receipt cash
 * account. Every statement goes through one connection whose error handler prints the error text
 * to stderr, and the first statement that fails makes Criar return false.
 */
#include "estacoes/Mundo.h"

#include "apoio/BancoRealista.h"
#include "data/Connection.h"

#include <cstdio>

namespace {

// Run in order: the chart-of-accounts rows 500 and 601 come before the bank accounts that name
// them as ID_PLANOCONTA.
const char *const Linhas[] = {
    "UPDATE FSC_CONFIGURACAO SET PR_JUROS = 0.33, PR_MULTA = 2, CD_CONTA_CONTASCAIXA = '1.1.1', "
    "CD_CONTA_CONTASBANCARIAS = '1.1.2' WHERE ID_CONFIGURACAO = 1",
    "INSERT INTO CRM_CONFIGURACAO (ID_CONFIGURACAO, ID_FUNCAO_ATENDENTE) VALUES (1, 5)",
    "INSERT INTO TLV_FUNCIONARIOS (ID_FUNCIONARIO, ID_FUNCAO, TX_NOME, TP_SITUACAO) VALUES (10, 5, 'Ana', 'A')",
    "INSERT INTO CRM_SITUACOES (ID_SITUACAO, TX_DESCRICAO) VALUES (20, 'Retornar')",
    "INSERT INTO CRM_SITUACOES (ID_SITUACAO, TX_DESCRICAO) VALUES (21, 'Concluído')",
    "INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (30, 'Ligação')",
    "INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_CONTACORRENTE, "
    "TP_SITUACAO) VALUES (500, '1.1.2', 'Banco Itaú', 'A', 'S', 'A')",
    "INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_CONTACORRENTE, "
    "TP_SITUACAO) VALUES (601, '1.1.2', 'Banco Acordos', 'A', 'S', 'A')",
    "INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA, TP_GRUPO, TP_SITUACAO) "
    "VALUES (701, 'Acordo', 'A', 'R', 'A')",
    "INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, ID_PLANOCONTA, TX_DESCRICAO, TP_SITUACAO, TP_COBRANCA, "
    "CD_COBRANCA, CD_AGENCIA, CD_CONTA, CD_CONTA_DV, VL_COBRANCA, CD_BANCO, CD_BANCO_DV, TX_TITULAR, TX_CNPJ, "
    "TX_BANCO, TX_LOCALPAGAMENTO_1) VALUES (500, 500, 'Itaú Centro', 'A', 'B', '341-109', '0057', '12345', '7', "
    "2.5, '341', '7', 'QUORVANT COMERCIO LTDA', '12.345.678/0001-95', 'Banco Itaú', "
    "'Pagável em qualquer banco até o vencimento')",
    "INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, ID_PLANOCONTA, TX_DESCRICAO, TP_SITUACAO, TP_DOCUMENTO, "
    "CD_DOCUMENTO, VL_COBRANCA) VALUES (1, 601, 'Banco Acordos', 'A', 'A', '00000', 2.5)",
    // Only the receivables of the first Clientes clients: some twenty a due date.
    "UPDATE FSC_RECEBIMENTOS SET ID_CONTA_CREDITO = 500 WHERE TP_SITUACAO = 'A' AND ID_RECEBIMENTO <= 50000",
};

// Station n gets user Mundo::PrimeiroUsuario + n, login "EST<n>" and group 1. This is the user
// Estacao::Rodar logs in as for station number n, so three stations need rows +1 to +3.
bool Usuarios(Connection &c, int estacoes)
{
    for (int n = 1; n <= estacoes; ++n) {
        if (!c.execute(QStringLiteral("INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_NOME, TX_USUARIO, ID_GRUPO) "
                                      "VALUES (?, ?, ?, 1)"),
                { Mundo::PrimeiroUsuario + n, QStringLiteral("ESTAÇÃO %1").arg(n), QStringLiteral("EST%1").arg(n) }))
            return false;
    }
    return true;
}

} // namespace

bool Mundo::Criar(const QString &arquivo, int estacoes, const QString &impressoraRecibo, bool existente)
{
    // The receivable count is Clientes × RecebimentosPorCliente. With existente set, creation is
    // skipped and the file is used as it stands.
    if (!existente && !BancoRealista::Criar(arquivo, { Clientes, Potenciais, Clientes * RecebimentosPorCliente }))
        return false;
    Connection c;
    c.setErrorHandler([](const DatabaseError &e) { std::fprintf(stderr, "%s\n", qPrintable(e.text())); });
    ConnectionSettings cfg;
    cfg.location = arquivo;
    if (!c.open(cfg))
        return false;
    for (const char *linha : Linhas) {
        if (!c.execute(QString::fromUtf8(linha)))
            return false;
    }
    // The cash account's chart entry is BancoRealista::ContaCaixa, and its printer is the name
    // passed in.
    return Usuarios(c, estacoes)
        && c.execute(QStringLiteral("INSERT INTO FSC_CONTASCAIXA (ID_CONTACAIXA, TX_DESCRICAO, ID_PLANOCONTA, "
                                    "TX_IMPRESSORA, NR_AVANCO, TP_CORTAR) VALUES (1, 'Caixa Loja', ?, ?, 5, 'S')"),
            { BancoRealista::ContaCaixa, impressoraRecibo });
}
