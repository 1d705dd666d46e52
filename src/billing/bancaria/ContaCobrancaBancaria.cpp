/*
 * A receiving bank account is loaded from one FSC_CONTASBANCARIAS row. The row gives the ledger
 * account, description, slip form and collection type. The loader also reads the account's
 * collection settings and the fields the printed slip uses. It builds the beneficiary the bank
 * files need, taking the company's name and CNPJ when the account holds none.
 */
#include "billing/bancaria/ContaCobrancaBancaria.h"

#include "billing/boletos/ContasCobranca.h"
#include "data/Connection.h"

namespace {

// Only digits are kept, e.g. "12.345-6" becomes "123456".
QString Digitos(const QString &texto)
{
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d.append(c);
    return d;
}

} // namespace

QString CobrancaBancaria::Numero(const QString &texto)
{
    QString d = Digitos(texto);
    // Leading zeros are dropped but one digit always remains: "0042" becomes "42", and "000"
    // becomes "0".
    while (d.size() > 1 && d.front() == QLatin1Char('0'))
        d.remove(0, 1);
    return d;
}

ContaCobrancaBancaria ContaCobrancaBancaria::Ler(Connection &conexao, int idContaBancaria)
{
    ContaCobrancaBancaria c;
    c.idContaBancaria = idContaBancaria;
    const QVector<QVariant> l = conexao.selectRow(
        QStringLiteral(
            "SELECT ID_PLANOCONTA, TX_DESCRICAO, ID_FORMA_BOLETO, CD_BANCO, CD_AGENCIA, CD_AGENCIA_DV, "
            "CD_CONTA, CD_CONTA_DV, CD_CONVENIO, CD_CARTEIRA, CD_VARIACAO, TX_TITULAR, TX_CNPJ, TP_COBRANCA, "
            "CD_COBRANCA, CD_BANCO_DV, VL_COBRANCA "
            "FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = ?"),
        { idContaBancaria });
    // With no such account, existe stays false and only the id is set.
    if (l.isEmpty())
        return c;
    const auto texto = [&](int i) { return l.value(i).toString().trimmed(); };
    c.existe = true;
    c.idPlanoConta = l.value(0).toInt();
    c.descricao = texto(1);
    c.formaBoleto = l.value(2);
    c.tipoCobranca = texto(13);
    // The settings are read before the beneficiary is built, because their agreement and wallet
    // take precedence over the account's own.
    c.configuracao = CobrancaBancaria::Ler(conexao, idContaBancaria);
    // The slip's own fields (columns 3 to 8 and 14 to 16), as the slips print them.
    ContaCobranca impressa;
    // campos[i] is column i + 3, so CD_BANCO is column 3 and CD_CONVENIO is column 8.
    const char *campos[] = { "CD_BANCO", "CD_AGENCIA", "CD_AGENCIA_DV", "CD_CONTA", "CD_CONTA_DV", "CD_CONVENIO" };
    for (int i = 0; i < 6; ++i)
        impressa.banco.insert(QLatin1String(campos[i]), l.value(i + 3));
    impressa.banco.insert(QStringLiteral("CD_COBRANCA"), l.value(14));
    impressa.banco.insert(QStringLiteral("CD_BANCO_DV"), l.value(15));
    impressa.banco.insert(QStringLiteral("VL_COBRANCA"), l.value(16));
    c.boleto = impressa.dadosBoleto();
    Cnab::Beneficiario &b = c.beneficiario;
    // Bank, branch and account keep only their digits, while the check digits are kept as typed,
    // trimmed.
    b.banco = Digitos(texto(3));
    b.agencia = Digitos(texto(4));
    b.agenciaDv = texto(5);
    b.conta = Digitos(texto(6));
    b.contaDv = texto(7);
    // A non-empty agreement or wallet in the collection settings wins over the account's column.
    b.convenio = c.configuracao.convenio.isEmpty() ? texto(8) : c.configuracao.convenio;
    b.carteira = c.configuracao.carteira.isEmpty() ? texto(9) : c.configuracao.carteira;
    b.variacaoCarteira = texto(10);
    // The company as beneficiary: the account holder's name and CNPJ, else
    // the company's own.
    const QVector<QVariant> empresa
        = conexao.selectRow(QStringLiteral("SELECT TX_NOME, TX_CNPJ FROM SIS_EMPRESA ROWS 1"));
    b.nome = texto(11).isEmpty() ? empresa.value(0).toString().trimmed() : texto(11);
    // The holder's CNPJ is used when present, else the company's; either way only its digits are
    // kept.
    b.documento = Digitos(texto(12).isEmpty() ? empresa.value(1).toString() : texto(12));
    return c;
}
