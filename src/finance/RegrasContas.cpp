#include "finance/RegrasContas.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/GrupoConta.h"
#include "finance/udtmFiscaloria.h"
#include "system/IndiceFaltante.h"
#include "system/RegrasRegistro.h"
#include "system/udtmSistema.h"

namespace {

const QString ID_PLANOCONTA = QStringLiteral("ID_PLANOCONTA");

QString texto(const Dataset *ds, const char *campo)
{
    return ds ? ds->value(QLatin1String(campo)).toString() : QString();
}

// "TX_TITULO (CD_CLASSIFICACAO)" of the revenue and expense lists.
void adicionarTitulo(Dataset *lista, const char *campo)
{
    lista->addCalculatedField(QLatin1String(campo), FieldKind::Text, [](const RecordView &r) -> QVariant {
        return QString(r.value(QStringLiteral("TX_TITULO")).toString() + QStringLiteral(" (")
            + r.value(QStringLiteral("CD_CLASSIFICACAO")).toString() + QStringLiteral(")"));
    });
}

} // namespace

RegrasContas::RegrasContas(TdtmFiscaloria &modulo)
    : m_modulo(modulo)
{
    criarIndicesListas();
    criarPlanoContas();
    criarCentrosCusto();
    criarContasBancarias();
    criarFormasEPrazos();
}

// The account lists pick a few accounts (revenue, current accounts) out of
// a chart that holds every client's own account: indexes on the group and
// on the current-account mark find them without reading every account.
void RegrasContas::criarIndicesListas()
{
    Connection &banco = m_modulo.sistema().IBODatabase;
    IndiceFaltante::Garantir(banco, QStringLiteral("IX_FSC_PLANOCONTAS_TP_GRUPO"),
        QStringLiteral("CREATE INDEX IX_FSC_PLANOCONTAS_TP_GRUPO ON FSC_PLANOCONTAS (TP_GRUPO)"));
    IndiceFaltante::Garantir(banco, QStringLiteral("IX_FSC_PLANOCONTAS_TP_CONTACOR"),
        QStringLiteral("CREATE INDEX IX_FSC_PLANOCONTAS_TP_CONTACOR ON FSC_PLANOCONTAS (TP_CONTACORRENTE)"));
}

Dataset *RegrasContas::novo(const char *nome, const char *sql)
{
    return m_modulo.sistema().NovoDataset(&m_modulo, QLatin1String(nome), QString::fromUtf8(sql));
}

void RegrasContas::criarPlanoContas()
{
    TdtmFiscaloria &m = m_modulo;
    m.tblPlanoContas = novo("tblPlanoContas", "SELECT * FROM FSC_PLANOCONTAS\nORDER BY CD_CLASSIFICACAO, TX_TITULO");
    regrasConta(*m.tblPlanoContas);
    m.tblContaCliente = novo("tblContaCliente", "SELECT * FROM FSC_PLANOCONTAS\nWHERE ID_PLANOCONTA = :ID_PLANOCONTA");
    regrasConta(*m.tblContaCliente);

    const auto lista = [this](const char *nome, const char *grupo) {
        const QByteArray sql = QByteArray("SELECT * \nFROM FSC_PLANOCONTAS\nWHERE \nTP_CONTA = 'A' AND\nTP_GRUPO = '")
            + grupo + "' AND\nTP_SITUACAO = 'A'\nORDER BY TX_TITULO";
        return novo(nome, sql.constData());
    };
    m.tblContasDebito = lista("tblContasDebito", "A");
    m.tblContasCredito = lista("tblContasCredito", "P");
    m.tblContasReceitas = lista("tblContasReceitas", "R");
    adicionarTitulo(m.tblContasReceitas, "TX_TITULO_RECEITA");
    m.tblContasDespesas = lista("tblContasDespesas", "D");
    adicionarTitulo(m.tblContasDespesas, "TX_TITULO_DESPESA");
    m.tblContasCorrente = novo("tblContasCorrente",
        "SELECT * \nFROM FSC_PLANOCONTAS\nWHERE \nTP_CONTA = 'A' AND\n"
        "TP_CONTACORRENTE = 'S' AND\nTP_SITUACAO = 'A'\nORDER BY TX_TITULO");
    m.tblReceitasSinteticas = novo("tblReceitasSinteticas",
        "SELECT * \nFROM FSC_PLANOCONTAS\nWHERE \nTP_CONTA = 'S'  AND \nTP_GRUPO = 'R'\nORDER BY TX_TITULO");
}

void RegrasContas::criarCentrosCusto()
{
    TdtmFiscaloria &m = m_modulo;
    m.tblCentrosCusto = novo("tblCentrosCusto",
        "SELECT * FROM FSC_CENTROSCUSTO\nWHERE TP_SITUACAO = 'A'\nORDER BY CD_CLASSIFICACAO, TX_TITULO");
    m.tblCentrosCustoPai = novo("tblCentrosCustoPai",
        "SELECT ID_CENTROCUSTO, TX_TITULO FROM FSC_CENTROSCUSTO\n"
        "WHERE ID_CENTROCUSTO <> :ID_CENTROCUSTO\n"
        "ORDER BY CD_CLASSIFICACAO, TX_TITULO");
    m.tblCentrosCustoPai->setMaster(
        m.tblCentrosCusto, { { QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("ID_CENTROCUSTO") } });
    // The other cost centres are listed as soon as the cost centres are.
    Dataset *pai = m.tblCentrosCustoPai;
    QObject::connect(m.tblCentrosCusto, &Dataset::afterOpen, pai, [pai] { pai->open(); });
}

void RegrasContas::criarContasBancarias()
{
    TdtmFiscaloria &m = m_modulo;
    m.tblContasBancarias = novo("tblContasBancarias", "SELECT * FROM FSC_CONTASBANCARIAS\nORDER BY TX_DESCRICAO");
    QObject::connect(m.tblContasBancarias, &Dataset::beforePost, m.tblContasBancarias,
        [this](Dataset *ds) { antesPostarContaBancaria(*ds); });
    AplicarRegras(m.sistema(), *m.tblContasBancarias, {});
    m.tblContasCaixa = novo("tblContasCaixa", "SELECT * FROM  FSC_CONTASCAIXA\nORDER BY TX_DESCRICAO");
}

void RegrasContas::criarFormasEPrazos()
{
    TdtmFiscaloria &m = m_modulo;
    m.tblFormasRecebimento
        = novo("tblFormasRecebimento", "SELECT *  FROM FSC_FORMASRECEBIMENTO\nORDER BY TX_DESCRICAO");
    const QList<MasterLink> daForma { { QStringLiteral("ID_FORMARECEBIMENTO"),
        QStringLiteral("ID_FORMARECEBIMENTO") } };
    m.tblFormasRecebimentoPrazos = novo("tblFormasRecebimentoPrazos",
        "SELECT * FROM FSC_FORMASRECEBIMENTO_PRAZOS\n"
        "WHERE ID_FORMARECEBIMENTO = :ID_FORMARECEBIMENTO");
    m.tblFormasRecebimentoPrazos->setMaster(m.tblFormasRecebimento, daForma);
    m.tblFormasRecebimentoTaxas = novo("tblFormasRecebimentoTaxas",
        "SELECT * FROM FSC_FORMASRECEBIMENTO_TAXAS\n"
        "WHERE ID_FORMARECEBIMENTO = :ID_FORMARECEBIMENTO");
    m.tblFormasRecebimentoTaxas->setMaster(m.tblFormasRecebimento, daForma);
    m.tblPrazosRecebimento = novo("tblPrazosRecebimento",
        "SELECT * FROM FSC_PRAZOSRECEBIMENTO\n"
        "WHERE TP_PRAZO = 'P' OR TP_PRAZO = 'F'\nORDER BY TX_DESCRICAO");
    m.tblPrazosRecebimentoParc = novo(
        "tblPrazosRecebimentoParc", "SELECT * FROM FSC_PRAZOSRECEBIMENTO\nWHERE TP_PRAZO = 'P'\nORDER BY TX_DESCRICAO");
    m.tblPrazosRecebimentoFixo = novo(
        "tblPrazosRecebimentoFixo", "SELECT * FROM FSC_PRAZOSRECEBIMENTO\nWHERE TP_PRAZO = 'F'\nORDER BY TX_DESCRICAO");
}

// The same rules wherever a chart row is written.
void RegrasContas::regrasConta(Dataset &conta)
{
    RegraTabela regra { ID_PLANOCONTA, QStringLiteral("FSC_PLANOCONTAS") };
    regra.padroes = [this](Dataset &ds) { aposInserirConta(ds); };
    AplicarRegras(m_modulo.sistema(), conta, regra);
    QObject::connect(&conta, &Dataset::beforePost, &conta, [this](Dataset *ds) { antesPostarConta(*ds); });
    QObject::connect(&conta, &Dataset::afterPost, &conta, [this](Dataset *ds) { aposPostarConta(*ds); });
}

// After the key from the counter: the defaults, and the key kept for the
// client rules.
void RegrasContas::aposInserirConta(Dataset &conta)
{
    conta.setValue(QStringLiteral("TP_CONTACORRENTE"), QStringLiteral("N"));
    conta.setValue(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"));
    conta.setValue(QStringLiteral("TP_CUSTO"), QStringLiteral("D"));
    conta.setValue(QStringLiteral("TP_CONTABILIZAR"), QStringLiteral("N"));
    conta.setValue(QStringLiteral("TP_APROPRIACAO"), QStringLiteral("D"));
    m_modulo.IdPlanoContaGuardado = conta.value(ID_PLANOCONTA).toInt();
}

// The group is derived again on every post; the stamp comes from the table
// rule.
void RegrasContas::antesPostarConta(Dataset &conta)
{
    Dataset *cfg = m_modulo.tblConfiguracao;
    if (cfg && !cfg->isActive())
        cfg->open();
    const CodigosGrupo codigos { texto(cfg, "CD_CONTA_ATIVO"), texto(cfg, "CD_CONTA_PASSIVO"),
        texto(cfg, "CD_CONTA_RECEITAS"), texto(cfg, "CD_CONTA_DESPESAS") };
    const QString grupo = GrupoDaClassificacao(conta.value(QStringLiteral("CD_CLASSIFICACAO")).toString(), codigos);
    conta.setValue(QStringLiteral("TP_GRUPO"), grupo.isNull() ? QVariant() : QVariant(grupo));
}

// The posted row stays current (its key is read right after the post) and
// the open pick lists it belongs to show it at once. Neither the chart nor
// the other lists are read again: a client's account is one of the asset
// accounts, and reading every list after each post made saving a client
// cost as much as the whole chart. A list is chosen by the kind and group
// of the account (its situation may just have left the list).
void RegrasContas::aposPostarConta(const Dataset &conta)
{
    struct Lista
    {
        Dataset *ds;
        const char *campo;
        const char *valor;
    };
    const TdtmFiscaloria &m = m_modulo;
    const Lista listas[] = { { m.tblContasDebito, "TP_GRUPO", "A" }, { m.tblContasCredito, "TP_GRUPO", "P" },
        { m.tblContasReceitas, "TP_GRUPO", "R" }, { m.tblContasDespesas, "TP_GRUPO", "D" },
        { m.tblContasCorrente, "TP_CONTACORRENTE", "S" } };
    if (texto(&conta, "TP_CONTA") != QLatin1String("A"))
        return;
    for (const Lista &l : listas)
        if (l.ds->isActive() && texto(&conta, l.campo) == QLatin1String(l.valor))
            l.ds->refresh();
}

void RegrasContas::antesPostarContaBancaria(Dataset &banco)
{
    if (m_modulo.CadastroAberto != QLatin1String("C"))
        return;
    const bool semConta = banco.state() == Dataset::State::Insert || banco.value(ID_PLANOCONTA).isNull();
    if ((semConta && !criarContaDoBanco(banco)) || !atualizarContaDoBanco(banco))
        banco.abort();
}

// A new ledger account, classified as the settings say for bank accounts.
bool RegrasContas::criarContaDoBanco(Dataset &banco)
{
    Dataset &conta = *m_modulo.tblPlanoContas;
    Dataset *cfg = m_modulo.tblConfiguracao;
    if (cfg && !cfg->isActive())
        cfg->open();
    if (!conta.isActive() && !conta.open())
        return false;
    if (!conta.append())
        return false;
    conta.setValue(
        QStringLiteral("CD_CLASSIFICACAO"), cfg ? cfg->value(QStringLiteral("CD_CONTA_CONTASBANCARIAS")) : QVariant());
    conta.setValue(QStringLiteral("TP_CONTA"), QStringLiteral("A"));
    conta.setValue(QStringLiteral("TP_ORIGEM"), QStringLiteral("D"));
    conta.setValue(QStringLiteral("TP_ACESSO"), QStringLiteral("S"));
    conta.setValue(QStringLiteral("TP_CONTACORRENTE"), QStringLiteral("S"));
    if (!conta.post()) {
        conta.cancel();
        return false;
    }
    return banco.setValue(ID_PLANOCONTA, conta.value(ID_PLANOCONTA));
}

// The ledger account carries the bank account's description and situation;
// a key that names no account leaves the chart of accounts alone.
bool RegrasContas::atualizarContaDoBanco(Dataset &banco)
{
    Dataset &conta = *m_modulo.tblPlanoContas;
    if (!conta.isActive() && !conta.open())
        return false;
    if (!conta.locate(ID_PLANOCONTA, banco.value(ID_PLANOCONTA)))
        return true;
    if (!conta.edit())
        return false;
    conta.setValue(QStringLiteral("TX_TITULO"), banco.value(QStringLiteral("TX_DESCRICAO")));
    conta.setValue(QStringLiteral("TP_SITUACAO"), banco.value(QStringLiteral("TP_SITUACAO")));
    if (conta.post())
        return true;
    conta.cancel();
    return false;
}
