/*
 * Decides, once per chart-of-accounts id, which collection document a receiving account prints and
 * gathers the rows behind it. The constructor reads the cash and bank classifications. conta
 * caches the result of ler, which reads the plan, bank and cash rows through linha, sets the type
 * from the classification, lets escolher apply the clerk's choice and ends with lerPix.
 * Unregistered ids are cached too.
 */
#include "billing/boletos/ContasCobranca.h"

#include "data/Connection.h"
#include "data/Dataset.h"

namespace {

QString texto(const QVariantMap &linha, const char *campo)
{
    return linha.value(QLatin1String(campo)).toString();
}

} // namespace

DadosContaCobranca ContaCobranca::dadosBoleto() const
{
    DadosContaCobranca d;
    d.CD_COBRANCA = texto(banco, "CD_COBRANCA").trimmed();
    d.CD_AGENCIA = texto(banco, "CD_AGENCIA").trimmed();
    d.CD_AGENCIA_DV = texto(banco, "CD_AGENCIA_DV").trimmed();
    d.CD_CONTA = texto(banco, "CD_CONTA").trimmed();
    d.CD_CONTA_DV = texto(banco, "CD_CONTA_DV").trimmed();
    d.CD_CONVENIO = texto(banco, "CD_CONVENIO").trimmed();
    d.VL_COBRANCA = Money::fromStoredDouble(banco.value(QStringLiteral("VL_COBRANCA")).toDouble());
    d.CD_BANCO = texto(banco, "CD_BANCO").trimmed();
    d.CD_BANCO_DV = texto(banco, "CD_BANCO_DV").trimmed();
    return d;
}

ContasCobranca::ContasCobranca(Connection &conexao, QChar tipoCobranca, TipoRelatorioCobranca escolhido)
    : m_conexao(conexao)
    , m_tipoCobranca(tipoCobranca)
    , m_escolhido(escolhido)
{
    const QVector<QVariant> cfg = m_conexao.selectRow(
        QStringLiteral("SELECT FIRST 1 CD_CONTA_CONTASCAIXA, CD_CONTA_CONTASBANCARIAS FROM FSC_CONFIGURACAO "
                       "ORDER BY ID_CONFIGURACAO"));
    // With no configuration row both classifications stay empty, and the non-empty checks in ler
    // then match no cash or bank account.
    m_classificacaoCaixa = cfg.value(0).toString();
    m_classificacaoBancos = cfg.value(1).toString();
}

const ContaCobranca &ContasCobranca::conta(int idPlanoConta)
{
    auto it = m_contas.find(idPlanoConta);
    if (it == m_contas.end())
        it = m_contas.insert(idPlanoConta, ler(idPlanoConta));
    return it.value();
}

QString ContasCobranca::nomeModelo(TipoRelatorioCobranca tipo, const QString &descricao)
{
    switch (tipo) {
    case TipoRelatorioCobranca::Recibo:
        return QStringLiteral("Cobrança Recibo %1").arg(descricao);
    case TipoRelatorioCobranca::Boleto:
        return QStringLiteral("Cobrança Boletos %1").arg(descricao);
    case TipoRelatorioCobranca::Carne:
        return QStringLiteral("Cobrança Carnês %1").arg(descricao);
    case TipoRelatorioCobranca::Formulario:
        return QStringLiteral("Cobrança Formulário %1").arg(descricao);
    case TipoRelatorioCobranca::Duplicata:
        return QStringLiteral("Cobrança Duplicata %1").arg(descricao);
    case TipoRelatorioCobranca::Nenhum:
        break;
    }
    // Nenhum gives an empty name; for example, Boleto with descricao "Conta 1" gives "Cobrança
    // Boletos Conta 1".
    return {};
}

QVariantMap ContasCobranca::linha(const QString &sql, int id)
{
    Dataset ds(&m_conexao);
    ds.setSql(sql);
    ds.setParam(QStringLiteral("ID"), id);
    QVariantMap valores;
    // A query that fails to open and one with no rows both give an empty map, which callers treat
    // as no row.
    if (!ds.open() || ds.isEmpty())
        return valores;
    for (int i = 0; i < ds.fieldCount(); ++i)
        valores.insert(ds.column(i).name, ds.value(i));
    return valores;
}

ContaCobranca ContasCobranca::ler(int idPlanoConta)
{
    ContaCobranca c;
    const QVariantMap plano
        = linha(QStringLiteral("SELECT CD_CLASSIFICACAO, TX_TITULO FROM FSC_PLANOCONTAS WHERE ID_PLANOCONTA = :ID "
                               "AND TP_CONTA = 'A' AND TP_CONTACORRENTE = 'S' AND TP_SITUACAO = 'A'"),
            idPlanoConta);
    // An id that is not an active analytic current account returns with tipo Nenhum and no Pix.
    c.cadastrada = !plano.isEmpty();
    if (!c.cadastrada)
        return c;
    c.banco = linha(QStringLiteral("SELECT FIRST 1 * FROM FSC_CONTASBANCARIAS WHERE ID_PLANOCONTA = :ID "
                                   "ORDER BY ID_CONTABANCARIA"),
        idPlanoConta);
    const QString classificacao = plano.value(QStringLiteral("CD_CLASSIFICACAO")).toString();
    // Duplicatas need only a bank row and ignore both classifications and the clerk's choice;
    // without a bank row tipo stays Nenhum but the company's Pix is still read.
    if (m_tipoCobranca == u'D') {
        if (c.temBanco()) {
            c.tipo = TipoRelatorioCobranca::Duplicata;
            c.nomeModelo = nomeModelo(c.tipo, texto(c.banco, "TX_DESCRICAO"));
        }
        lerPix(c);
        return c;
    }
    // The cash classification is tested first, so such an account prints a receipt even when it
    // has a bank row.
    if (!classificacao.isEmpty() && classificacao == m_classificacaoCaixa) {
        c.caixa = linha(QStringLiteral("SELECT FIRST 1 * FROM FSC_CONTASCAIXA WHERE ID_PLANOCONTA = :ID "
                                       "ORDER BY ID_CONTACAIXA"),
            idPlanoConta);
        c.tipo = TipoRelatorioCobranca::Recibo;
        c.nomeModelo = nomeModelo(c.tipo, texto(c.caixa, "TX_DESCRICAO"));
    } else if (!classificacao.isEmpty() && classificacao == m_classificacaoBancos && c.temBanco()) {
        const QString cobranca = texto(c.banco, "TP_COBRANCA");
        // A TP_COBRANCA other than F, B or C leaves tipo Nenhum, and nomeModelo then gives an
        // empty name.
        if (cobranca == QStringLiteral("F"))
            c.tipo = TipoRelatorioCobranca::Formulario;
        else if (cobranca == QStringLiteral("B"))
            c.tipo = TipoRelatorioCobranca::Boleto;
        else if (cobranca == QStringLiteral("C"))
            c.tipo = TipoRelatorioCobranca::Carne;
        c.nomeModelo = nomeModelo(c.tipo, texto(c.banco, "TX_DESCRICAO"));
    }
    if (m_escolhido != TipoRelatorioCobranca::Nenhum)
        escolher(c, plano);
    lerPix(c);
    return c;
}

void ContasCobranca::lerPix(ContaCobranca &c)
{
    c.pix = ConfiguracaoPix::Recebedor(
        m_conexao, c.temBanco() ? c.banco.value(QStringLiteral("ID_CONTABANCARIA")).toInt() : ConfiguracaoPix::Empresa);
    // The options come from the company row, so pixNosBoletos is the same for every account of a
    // run.
    c.pixNosBoletos = ConfiguracaoPix::LerOpcoes(m_conexao).boletos;
}

void ContasCobranca::escolher(ContaCobranca &c, const QVariantMap &plano) const
{
    const QString classificacao = plano.value(QStringLiteral("CD_CLASSIFICACAO")).toString();
    // This repeats the bank test of ler and ignores TP_COBRANCA, so a form-type bank account can
    // still be given slips.
    const bool bancaria = !classificacao.isEmpty() && classificacao == m_classificacaoBancos && c.temBanco();
    QString descricao = texto(bancaria ? c.banco : c.caixa, "TX_DESCRICAO");
    if (descricao.isEmpty())
        descricao = texto(plano, "TX_TITULO");
    // Example: Boleto chosen for a cash account leaves bancaria false. tipo becomes Nenhum, the
    // name is cleared, and recusa names the account by its cash description or else its plan
    // title.
    if (m_escolhido != TipoRelatorioCobranca::Recibo && !bancaria) {
        c.tipo = TipoRelatorioCobranca::Nenhum;
        c.nomeModelo.clear();
        c.recusa = QStringLiteral("A conta de crédito %1 não é uma conta bancária: não emite boletos nem carnês.")
                       .arg(descricao);
        return;
    }
    c.tipo = m_escolhido;
    c.nomeModelo = nomeModelo(c.tipo, descricao);
}
