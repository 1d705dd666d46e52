/*
 * These functions read, check and store the bank collection settings of one account, and merge
 * them with the finance settings into the instructions a slip carries. Ler returns defaults
 * holding only the account id when the table or the row is missing. Gravar validates first, makes
 * sure the four tables exist, then inserts or updates the row matched by account id.
 * InstrucoesEfetivas fills each unset percentage from the first FSC_CONFIGURACAO row.
 */
#include "billing/bancaria/ConfiguracaoCobrancaBancaria.h"

#include "data/Connection.h"
#include "data/ValueConversion.h"
#include "system/EsquemaBanco.h"

namespace {

const QString Contas = QStringLiteral("CRM_COBRANCA_CONTAS");
// GarantirTabelas creates the tables in this order.
const QString Tabelas[] = { Contas, QStringLiteral("CRM_COBRANCA_REMESSAS"), QStringLiteral("CRM_COBRANCA_TITULOS"),
    QStringLiteral("CRM_COBRANCA_RETORNOS") };

// NULL stays unset so the finance settings' percentage applies later, whereas a stored 0 is an
// explicit zero.
std::optional<Money> Percentual(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return ValueConversion::toMoney(v);
}

QVariant Armazenado(const std::optional<Money> &v)
{
    // The reverse of Percentual: an unset percentage is stored as NULL.
    return v ? QVariant::fromValue(*v) : QVariant();
}

QVariant TextoOuNulo(const QString &texto)
{
    // Blank or whitespace-only text is stored as NULL; any other text is stored trimmed.
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed());
}

} // namespace

namespace CobrancaBancaria {

bool GarantirTabelas(Connection &conexao)
{
    // The loop stops at the first table that cannot be ensured, and the later tables are not
    // attempted.
    for (const QString &tabela : Tabelas)
        if (!EsquemaBanco::GarantirTabela(conexao, tabela))
            return false;
    return true;
}

QString TextoLayout(std::optional<Cnab::Layout> layout)
{
    if (!layout)
        return {};
    // Any layout other than Cnab240 is written as "400".
    return *layout == Cnab::Layout::Cnab240 ? QStringLiteral("240") : QStringLiteral("400");
}

std::optional<Cnab::Layout> LayoutDoTexto(const QString &texto)
{
    // Any other text, empty included, reads as no layout, so the account's slips are not sent.
    if (texto.trimmed() == QLatin1String("240"))
        return Cnab::Layout::Cnab240;
    if (texto.trimmed() == QLatin1String("400"))
        return Cnab::Layout::Cnab400;
    return std::nullopt;
}

ConfiguracaoCobrancaBancaria Ler(Connection &conexao, int idContaBancaria)
{
    ConfiguracaoCobrancaBancaria c;
    c.idContaBancaria = idContaBancaria;
    // The table is checked before the select, so a database made before it reads as no settings
    // rather than failing.
    if (!EsquemaBanco::TemTabela(conexao, Contas))
        return c;
    const QVector<QVariant> l = conexao.selectRow(
        QStringLiteral("SELECT TP_LAYOUT, CD_CONVENIO, CD_CARTEIRA, TX_PASTA, NR_SEQUENCIA, NR_DIAS_PROTESTO, "
                       "NR_DIAS_BAIXA, PR_JUROS, PR_MULTA, PR_DESCONTO, NR_DIAS_DESCONTO FROM CRM_COBRANCA_CONTAS "
                       "WHERE ID_CONTABANCARIA = ?"),
        { idContaBancaria });
    if (l.isEmpty())
        return c;
    c.layout = LayoutDoTexto(l.value(0).toString());
    c.convenio = l.value(1).toString().trimmed();
    c.carteira = l.value(2).toString().trimmed();
    c.pasta = l.value(3).toString().trimmed();
    c.sequencia = l.value(4).toInt();
    c.diasProtesto = l.value(5).toInt();
    c.diasBaixa = l.value(6).toInt();
    c.percentualJuros = Percentual(l.value(7));
    c.percentualMulta = Percentual(l.value(8));
    c.percentualDesconto = Percentual(l.value(9));
    c.diasDesconto = l.value(10).toInt();
    return c;
}

QString Gravar(Connection &conexao, const ConfiguracaoCobrancaBancaria &c, int idUsuario, const QDateTime &momento)
{
    // A folder is required only when a layout is chosen.
    if (c.layout && c.pasta.trimmed().isEmpty())
        return QStringLiteral("Informe a pasta dos arquivos de remessa e retorno.");
    if (c.diasProtesto < 0 || c.diasBaixa < 0 || c.diasDesconto < 0)
        return QStringLiteral("Os dias das instruções não podem ser negativos.");
    // Each percentage that is set must lie from 0 to 100 inclusive; an unset percentage passes.
    for (const std::optional<Money> &p : { c.percentualJuros, c.percentualMulta, c.percentualDesconto })
        if (p && (p->isNegative() || *p > Money::fromWhole(100)))
            return QStringLiteral("Os percentuais das instruções devem estar entre 0 e 100.");
    // The && skips the write when the tables cannot be ensured. NR_SEQUENCIA is not in the column
    // list, so an existing row keeps its file number. MATCHING on ID_CONTABANCARIA updates this
    // account's row or inserts it.
    const bool gravou = GarantirTabelas(conexao)
        && conexao.execute(
            QStringLiteral(
                "UPDATE OR INSERT INTO CRM_COBRANCA_CONTAS (ID_CONTABANCARIA, TP_LAYOUT, CD_CONVENIO, "
                "CD_CARTEIRA, TX_PASTA, NR_DIAS_PROTESTO, NR_DIAS_BAIXA, PR_JUROS, PR_MULTA, PR_DESCONTO, "
                "NR_DIAS_DESCONTO, ID_USUARIO, DT_ATUALIZACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                "MATCHING (ID_CONTABANCARIA)"),
            { c.idContaBancaria, TextoOuNulo(TextoLayout(c.layout)), TextoOuNulo(c.convenio), TextoOuNulo(c.carteira),
                TextoOuNulo(c.pasta), c.diasProtesto, c.diasBaixa, Armazenado(c.percentualJuros),
                Armazenado(c.percentualMulta), Armazenado(c.percentualDesconto), c.diasDesconto, idUsuario, momento });
    return gravou ? QString() : QStringLiteral("Não foi possível gravar a configuração de cobrança bancária.");
}

Instrucoes InstrucoesEfetivas(Connection &conexao, const ConfiguracaoCobrancaBancaria &c)
{
    const QVector<QVariant> empresa
        = conexao.selectRow(QStringLiteral("SELECT PR_JUROS, PR_MULTA, PR_DESCONTO_FIXO FROM FSC_CONFIGURACAO "
                                           "ORDER BY ID_CONFIGURACAO ROWS 1"));
    Instrucoes i;
    // Only an unset percentage takes the finance settings' value. An account percentage of 0 stays
    // 0.
    i.percentualJuros = c.percentualJuros.value_or(ValueConversion::toMoney(empresa.value(0)));
    i.percentualMulta = c.percentualMulta.value_or(ValueConversion::toMoney(empresa.value(1)));
    i.percentualDesconto = c.percentualDesconto.value_or(ValueConversion::toMoney(empresa.value(2)));
    // The days always come from the account, and are 0 when it has none stored.
    i.diasDesconto = c.diasDesconto;
    i.diasProtesto = c.diasProtesto;
    i.diasBaixa = c.diasBaixa;
    return i;
}

} // namespace CobrancaBancaria
