/*
 * Writes a bank collection data set through the given connection, stopping and returning false at
 * the first statement that fails. The fixed statements in Mundo run first: they empty and refill
 * the company and finance settings tables, then add two bank accounts and two clients. Then one
 * receivable per entry of Recebimentos is built from a single template, with its situation derived
 * from whether it has a receipt date.
 */
#include "support/data/CobrancaBancariaFixture.h"

#include "data/Connection.h"

namespace CobrancaBancariaFixture {

namespace {

// The DELETE before each of the company and settings inserts leaves key 1 as the only row of those
// tables; the other tables are not emptied.
const char *const Mundo[] = {
    "DELETE FROM SIS_EMPRESA",
    "INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME, TX_CNPJ) VALUES (1, 'Comércio Ávila Ltda', '12.345.678/0001-90')",
    "DELETE FROM FSC_CONFIGURACAO",
    "INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, PR_JUROS, PR_MULTA) VALUES (1, 0.33, 2)",
    "INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, TX_DESCRICAO, ID_PLANOCONTA, TP_SITUACAO, TP_COBRANCA, "
    "CD_BANCO, CD_BANCO_DV, CD_AGENCIA, CD_AGENCIA_DV, CD_CONTA, CD_CONTA_DV, CD_CARTEIRA, CD_VARIACAO, CD_COBRANCA, "
    "CD_CONVENIO, VL_COBRANCA, ID_FORMA_BOLETO) VALUES (1, 'BB Cobrança', 601, 'A', 'B', '001', '9', '1234', '5', "
    "'98765', '4', '17', '019', '001-17-7', '1234567', 2.5, 4)",
    "INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, TX_DESCRICAO, ID_PLANOCONTA, TP_SITUACAO, TP_COBRANCA) "
    "VALUES (2, 'Caixa', 602, 'A', 'F')",
    "INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, TP_CLIENTE, TX_CPF, ID_PLANOCONTA, TX_ENDERECO, NR_NUMERO, "
    "TX_BAIRRO, TX_CEP, TX_CIDADE, TX_ESTADO) VALUES (1, 'Carlos Araújo', 'F', '123.456.789-09', 501, 'Rua das "
    "Flores', "
    "10, 'Centro', '13010-000', 'Campinas', 'SP')",
    "INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, TP_CLIENTE, TX_CNPJ, ID_PLANOCONTA, TX_ENDERECO, TX_BAIRRO, "
    "TX_CEP, TX_CIDADE, TX_ESTADO) VALUES (2, 'Alice Comércio ME', 'J', '11.222.333/0001-81', 502, 'Av. Brasil 500', "
    "'Jardim', '11010-100', 'Santos', 'SP')",
};

// plano goes to ID_CONTA_DEBITO, conta to ID_CONTA_CREDITO and documento to CD_CREDITO; recebido
// is SQL text, either NULL or a quoted date.
struct Recebimento
{
    int id, plano, conta;
    const char *documento, *vencimento, *valor, *recebido;
};
// 1006 has an empty documento, written as CD_CREDITO ''.
const Recebimento Recebimentos[] = {
    { 1001, 501, 601, "1001", "2024-02-10", "100", "NULL" },
    { 1002, 501, 601, "1002", "2024-02-20", "200", "NULL" },
    { 1003, 502, 601, "1003", "2024-02-15", "300", "NULL" },
    { 1004, 502, 601, "1004", "2024-02-28", "50", "NULL" },
    { 1005, 501, 602, "1005", "2024-02-10", "70", "NULL" },
    { 1006, 501, 601, "", "2024-02-10", "80", "NULL" },
    { 1007, 502, 601, "1007", "2024-01-10", "90", "'2024-01-10'" },
};

} // namespace

bool Criar(Connection &banco)
{
    // fromUtf8 keeps the accented letters of the literals intact.
    for (const char *sql : Mundo)
        if (!banco.execute(QString::fromUtf8(sql)))
            return false;
    // %1 fills both ID_RECEBIMENTO and ID_LANCAMENTO; TP_SITUACAO is 'A' when recebido is "NULL"
    // and 'B' otherwise, so 1007 gets 'B' with DT_RECEBIMENTO '2024-01-10'.
    for (const Recebimento &r : Recebimentos)
        if (!banco.execute(
                QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, ID_CONTA_CREDITO, "
                               "CD_CREDITO, DT_EMISSAO, DT_VENCIMENTO, VL_DOCUMENTO, TP_RECEBIMENTO, TP_SITUACAO, "
                               "TP_PRIORIDADE, DT_RECEBIMENTO, ID_LANCAMENTO) VALUES (%1, %2, %3, '%4', '2024-01-15', "
                               "'%5', %6, 'R', '%7', 'N', %8, %1)")
                    .arg(r.id)
                    .arg(r.plano)
                    .arg(r.conta)
                    .arg(QLatin1String(r.documento), QLatin1String(r.vencimento), QLatin1String(r.valor),
                        QLatin1String(QByteArray(r.recebido) == "NULL" ? "A" : "B"), QLatin1String(r.recebido))))
            return false;
    // Reached only after every statement executed.
    return true;
}

} // namespace CobrancaBancariaFixture
