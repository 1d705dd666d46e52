/*
 * Sets up the sales product's data module. Its datasets over the MRK_ tables each get their rules
 * through AplicarRegras, and one is a detail of the financial module's clients. On creation the
 * database is updated: a default series and the product types are created only when their tables
 * are empty, followed by UPDATE statements that touch only rows still in the old state, and an
 * index. AtualizarResumoCliente recomputes a client's credit, purchase and balance figures from
 * parameterised queries, each run on the shared free query dataset through Consultar.
 */
#include "suite/udtmMerka.h"

#include "data/Dataset.h"
#include "data/Money.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "system/EsperaBloqueio.h"
#include "system/IndiceFaltante.h"
#include "system/RegrasRegistro.h"
#include "system/udtmSistema.h"

namespace {

// The field and value used by the new-record values of several tables: a new seller, series or
// type starts with this situation.
const QString Situacao = QStringLiteral("TP_SITUACAO");
const QString Ativo = QStringLiteral("A");

// The product types a new database gets, each with the conditions that file
// the existing products of the matching old product kind under it.
struct TipoProduto
{
    QString descricao;
    QStringList condicoes;
};

// CriarTiposProduto appends each condition to an UPDATE of mrk_produtos, so products with no old
// kind go under Revenda. The blanks at both ends keep the SQL words apart.
const TipoProduto TiposProduto[] = {
    { QStringLiteral("Revenda"),
        { QStringLiteral(" where tp_produto='R' "), QStringLiteral(" where tp_produto is null ") } },
    { QStringLiteral("Fabricado"), { QStringLiteral(" where tp_produto='F' ") } },
    { QStringLiteral("Matéria-Prima"), { QStringLiteral(" where tp_produto='M' ") } },
    { QStringLiteral("Componente"), { QStringLiteral(" where tp_produto='C' ") } },
    { QStringLiteral("Consumo"), { QStringLiteral(" where tp_produto='S' ") } },
};

} // namespace

TdtmMerka::TdtmMerka(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, QObject *parent)
    : QObject(parent)
    , m_sistema(sistema)
    , m_fiscaloria(fiscaloria)
{
    setObjectName(QStringLiteral("dtmMerka"));
    CriarDatasets(fiscaloria);
    AtualizarBanco();
}

void TdtmMerka::CriarDatasets(TdtmFiscaloria &fiscaloria)
{
    using C = RegraTabela::Carimbo;
    // Every dataset is parented to this module. Each rule passed to AplicarRegras names the key
    // field and the table; some also give a RegraTabela::Carimbo value and a function that sets
    // values on the dataset.
    tblVendedores = m_sistema.NovoDataset(
        this, QStringLiteral("tblVendedores"), QStringLiteral("SELECT * FROM MRK_VENDEDORES ORDER BY TX_NOME"));
    AplicarRegras(m_sistema, *tblVendedores,
        { QStringLiteral("ID_VENDEDOR"), QStringLiteral("MRK_VENDEDORES"), C::UsuarioEData, [](Dataset &ds) {
             ds.setValue(QStringLiteral("TP_VENDEDOR"), QStringLiteral("V"));
             ds.setValue(Situacao, Ativo);
         } });

    tblCFOP = m_sistema.NovoDataset(
        this, QStringLiteral("tblCFOP"), QStringLiteral("SELECT * FROM MRK_CFOP\nORDER BY CD_CFOP"));
    AplicarRegras(
        m_sistema, *tblCFOP, { QStringLiteral("ID_CFOP"), QStringLiteral("MRK_CFOP"), C::UsuarioEData, [](Dataset &ds) {
                                  ds.setValue(QStringLiteral("TP_ICMS"), QStringLiteral("S"));
                                  ds.setValue(QStringLiteral("TP_IPI"), QStringLiteral("S"));
                              } });

    tblRotas = m_sistema.NovoDataset(
        this, QStringLiteral("tblRotas"), QStringLiteral("SELECT * FROM MRK_ROTAS\nORDER BY TX_DESCRICAO"));
    AplicarRegras(m_sistema, *tblRotas, { QStringLiteral("ID_ROTA"), QStringLiteral("MRK_ROTAS") });

    tblPontosVenda = m_sistema.NovoDataset(
        this, QStringLiteral("tblPontosVenda"), QStringLiteral("SELECT * FROM MRK_PONTOSVENDA ORDER BY TX_NOME"));
    AplicarRegras(m_sistema, *tblPontosVenda, { QStringLiteral("ID_PONTOVENDA"), QStringLiteral("MRK_PONTOSVENDA") });

    // Inside the point-of-sale module a referrer belongs to the cost centre
    // of the sales point in use.
    tblIndicacoes = m_sistema.NovoDataset(
        this, QStringLiteral("tblIndicacoes"), QStringLiteral("SELECT * FROM MRK_INDICACOES\nORDER BY TX_NOME"));
    // The function reads the current row of tblPontosVenda, so in the PDV module that dataset must
    // be on the sales point in use when the function runs.
    AplicarRegras(m_sistema, *tblIndicacoes,
        { QStringLiteral("ID_INDICACAO"), QStringLiteral("MRK_INDICACOES"), C::UsuarioEData, [this](Dataset &ds) {
             if (m_sistema.ModuloAtual == QLatin1String("PDV"))
                 ds.setValue(QStringLiteral("ID_CENTROCUSTO"), tblPontosVenda->value(QStringLiteral("ID_CENTROCUSTO")));
         } });

    tblClientesMovimento = m_sistema.NovoDataset(this, QStringLiteral("tblClientesMovimento"),
        QStringLiteral("SELECT * FROM MRK_CLIENTES_MOVIMENTO\nWHERE ID_CLIENTE = :ID_CLIENTE"));
    // :ID_CLIENTE takes the master's ID_CLIENTE, so this dataset holds only the current client's
    // rows.
    tblClientesMovimento->setMaster(
        fiscaloria.tblClientes, { { QStringLiteral("ID_CLIENTE"), QStringLiteral("ID_CLIENTE") } });
    AplicarRegras(m_sistema, *tblClientesMovimento,
        { QStringLiteral("ID_ITEM"), QStringLiteral("MRK_CLIENTES_MOVIMENTO"), C::Nenhum });

    tblSeries = m_sistema.NovoDataset(
        this, QStringLiteral("tblSeries"), QStringLiteral("SELECT * FROM MRK_SERIES\nORDER BY CD_SERIE, TX_DESCRICAO"));
    AplicarRegras(m_sistema, *tblSeries,
        { QStringLiteral("ID_SERIE"), QStringLiteral("MRK_SERIES"), C::UsuarioEData, [](Dataset &ds) {
             // A new series starts as A-1, the same code that CriarSeriePadrao gives the default
             // series.
             ds.setValue(QStringLiteral("CD_SERIE"), QStringLiteral("A-1"));
             ds.setValue(Situacao, Ativo);
         } });

    tblTipos = m_sistema.NovoDataset(
        this, QStringLiteral("tblTipos"), QStringLiteral("SELECT * FROM MRK_TIPOS\nORDER BY TX_DESCRICAO"));
    AplicarRegras(m_sistema, *tblTipos,
        { QStringLiteral("ID_TIPO"), QStringLiteral("MRK_TIPOS"), C::UsuarioEData,
            [](Dataset &ds) { ds.setValue(Situacao, Ativo); } });

    tblConfiguracao = m_sistema.NovoDataset(
        this, QStringLiteral("tblConfiguracao"), QStringLiteral("SELECT * FROM MRK_CONFIGURACAO"));
    AplicarRegras(m_sistema, *tblConfiguracao, {});
}

// Brings the product's tables to the shape it expects. Every step changes
// nothing on a database that has been through it once. Datasets and the
// free query report their errors through the system's handler; the script
// runner's corrections are skipped silently on databases that lack a column.
void TdtmMerka::AtualizarBanco()
{
    // The query returns a row only when both MRK_SERIES and MRK_TIPOS have rows, so an empty
    // result means that at least one of them still needs filling.
    EsperaBloqueio::CriarUmaVez(
        m_sistema.IBODatabase,
        [this] {
            return m_sistema.IBODatabase
                .selectRow(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM MRK_SERIES) "
                                          "AND EXISTS (SELECT 1 FROM MRK_TIPOS)"))
                .isEmpty();
        },
        [this] {
            // Each creator checks emptiness itself, so when only one table is empty the other is
            // left alone.
            CriarSeriePadrao();
            CriarTiposProduto();
        });
    // Each UPDATE here matches only rows still in the old state, so running it at every start
    // changes nothing more once it has been done.
    ExecutarScript(QStringLiteral("UPDATE MRK_CONFIGURACAO SET TP_APLICACAO = 'C' WHERE TP_APLICACAO IS NULL"));
    // Counters that older versions kept under the singular name continue
    // under the table's name.
    ExecutarScript(
        QStringLiteral("UPDATE SIS_CODIGOS SET TX_TABELA = 'MRK_ORCAMENTOS' WHERE TX_TABELA = 'MRK_ORCAMENTO'"));
    ExecutarScript(QStringLiteral("UPDATE SIS_CODIGOS SET TX_TABELA = 'MRK_ESTOQUES' WHERE TX_TABELA = 'MRK_ESTOQUE'"));
    // Sales without a series: the index on the series finds them without
    // reading every sale at every start.
    CriarIndiceSerie();
    ExecutarScript(QStringLiteral("UPDATE MRK_VENDAS SET ID_SERIE=1 WHERE ID_SERIE IS NULL"));
    ExecutarScript(QStringLiteral("UPDATE MRK_PONTOSVENDA SET TP_VENDA_INICIO = 'B' WHERE TP_VENDA_INICIO IS NULL"));
}

void TdtmMerka::CriarIndiceSerie()
{
    // The index name appears both as the name passed here and inside the statement, so the two
    // must change together.
    IndiceFaltante::Garantir(m_sistema.IBODatabase, QStringLiteral("IX_MRK_VENDAS_ID_SERIE"),
        QStringLiteral("CREATE INDEX IX_MRK_VENDAS_ID_SERIE ON MRK_VENDAS (ID_SERIE)"));
}

void TdtmMerka::CriarSeriePadrao()
{
    // A row is added only when the table opens and is empty. A failed post is cancelled, and the
    // dataset is closed whatever happened.
    if (tblSeries->open() && tblSeries->isEmpty() && tblSeries->append()) {
        tblSeries->setValue(QStringLiteral("CD_SERIE"), QStringLiteral("A-1"));
        if (!tblSeries->post())
            tblSeries->cancel();
    }
    tblSeries->close();
}

// Only a catalogue without any type is filled; the products are then filed
// under the new types by their old product kind.
void TdtmMerka::CriarTiposProduto()
{
    // A failed append or post stops the loop; the types already inserted, and the products already
    // filed under them, stay.
    if (tblTipos->open() && tblTipos->isEmpty()) {
        for (const TipoProduto &tipo : TiposProduto) {
            if (!tblTipos->append())
                break;
            tblTipos->setValue(QStringLiteral("TX_DESCRICAO"), tipo.descricao);
            if (!tblTipos->post()) {
                tblTipos->cancel();
                break;
            }
            // The key of the row just posted goes into the SQL. If Revenda is posted with ID_TIPO
            // 7, the statements become "update mrk_produtos set id_tipo=7 where tp_produto='R' "
            // and the same with "where tp_produto is null ".
            const QString idTipo = QString::number(tblTipos->value(QStringLiteral("ID_TIPO")).toInt());
            for (const QString &condicao : tipo.condicoes)
                ExecutarConsulta(QStringLiteral("update mrk_produtos set id_tipo=") + idTipo + condicao);
        }
    }
    tblTipos->close();
}

void TdtmMerka::ExecutarConsulta(const QString &sql)
{
    // This replaces whatever SQL the shared qryConsulta held; Consultar sets its own SQL each time
    // as well.
    m_sistema.qryConsulta->setSql(sql);
    m_sistema.qryConsulta->execSql();
}

void TdtmMerka::ExecutarScript(const QString &sql)
{
    // Sets the shared script runner's SQL and runs it; the next call overwrites that SQL.
    m_sistema.IB_Script.SQL = sql;
    m_sistema.IB_Script.Execute();
}

// The values of the first row of a query on the free query dataset (empty
// when it gives none).
QVariantList TdtmMerka::Consultar(const QString &sql, const QVariantMap &parametros, const QStringList &campos)
{
    Dataset *q = m_sistema.qryConsulta;
    // The shared query is closed before its SQL changes and closed again at the end, so the next
    // user finds it closed.
    q->close();
    q->setSql(sql);
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        q->setParam(p.key(), p.value());
    QVariantList valores;
    // Only the first row is read. A failed open or an empty result gives an empty list, and
    // callers reading it with value(i) then get null QVariants.
    if (q->open() && !q->isEmpty()) {
        for (const QString &campo : campos)
            valores.append(q->value(campo));
    }
    q->close();
    return valores;
}

// The client's keys and the dates go as parameters of the queries.
void TdtmMerka::AtualizarResumoCliente()
{
    // The first call opens tblPontosVenda together with tblConfiguracao; later calls find
    // tblConfiguracao active and skip both.
    if (!tblConfiguracao->isActive()) {
        tblPontosVenda->open();
        tblConfiguracao->open();
    }
    Dataset &cliente = *m_fiscaloria.tblClientes;
    // The limit typed in a money field comes as Money, the one read as a double.
    const QVariant valorLimite = cliente.value(QStringLiteral("VL_LIMITE"));
    const Money limite = valorLimite.metaType() == QMetaType::fromType<Money>()
        ? valorLimite.value<Money>()
        : Money::fromStoredDouble(valorLimite.toDouble());
    // A client whose limit is not positive is left unchanged, because none of the figures below
    // are computed.
    if (limite <= Money())
        return;
    const QDate hoje = Services::clock().now().date();
    const QVariantMap conta { { QStringLiteral("ID_PLANOCONTA"), cliente.value(QStringLiteral("ID_PLANOCONTA")) } };
    const QVariantMap doCliente { { QStringLiteral("ID_CLIENTE"), cliente.value(QStringLiteral("ID_CLIENTE")) } };
    const auto dinheiro = [](const QVariant &v) { return Money::fromStoredDouble(v.toDouble()); };

    QVariantMap credito = conta;
    // Only receivables due from midnight five days before today onwards, in forms marked TP_LIMITE
    // 'S', count against the limit.
    credito.insert(QStringLiteral("DT_LIMITE"), QDateTime(hoje.addDays(-5), QTime(0, 0)));
    const QVariantList recebimentos = Consultar(
        QStringLiteral(" SELECT SUM(VL_DOCUMENTO) AS VL_RECEBIMENTOS FROM FSC_RECEBIMENTOS   WHERE DT_VENCIMENTO >= "
                       ":DT_LIMITE AND ID_FORMA_DEBITO in (SELECT ID_FORMARECEBIMENTO FROM FSC_FORMASRECEBIMENTO "
                       "WHERE TP_LIMITE = 'S') AND ID_CONTA_DEBITO = :ID_PLANOCONTA"),
        credito, { QStringLiteral("VL_RECEBIMENTOS") });
    // Available credit is the limit minus those receivables. A null sum reads as 0.0, so with a
    // limit of 1000 and no such receivables the available credit is 1000.
    cliente.setValue(QStringLiteral("VL_DISPONIVEL"), (limite - dinheiro(recebimentos.value(0))).toStoredDouble());

    // Sales with situation 'X' or movement 'N' are left out of every purchase figure below; the
    // blanks at both ends let this text be joined between the SELECT and GROUP BY parts.
    const QString vendas = QStringLiteral(" FROM MRK_VENDAS   WHERE ID_CLIENTE = :ID_CLIENTE AND TP_SITUACAO <> 'X' "
                                          "AND TP_MOVIMENTO <> 'N' ");
    const QVariantList compras
        = Consultar(QStringLiteral(" SELECT SUM(VL_TOTAL) AS VL_COMPRAS, COUNT(*) AS NR_QUANTIDADE") + vendas,
            doCliente, { QStringLiteral("VL_COMPRAS"), QStringLiteral("NR_QUANTIDADE") });
    const int quantidade = compras.value(1).toInt();
    // The totals are written only when the client has sales, which also keeps dividedBy away from
    // zero; a client with no sales keeps the old totals. A total of 300 over 4 sales gives an
    // average of 75.
    if (quantidade > 0) {
        const Money total = dinheiro(compras.value(0));
        cliente.setValue(QStringLiteral("VL_COMPRAS_TOTAL"), total.toStoredDouble());
        cliente.setValue(QStringLiteral("VL_COMPRAS_MEDIO"), total.dividedBy(quantidade).toStoredDouble());
    }

    // A client without sales keeps the last purchase it had.
    const QVariantList ultima = Consultar(QStringLiteral(" SELECT SUM(VL_TOTAL) AS VL_COMPRAS, DT_VENDA AS DT_COMPRA")
            + vendas + QStringLiteral(" GROUP BY DT_VENDA ORDER BY DT_VENDA DESC "),
        doCliente, { QStringLiteral("VL_COMPRAS"), QStringLiteral("DT_COMPRA") });
    // The grouped query gives one row per sale date, newest first, and Consultar reads only that
    // row, so this is the total of the latest day with sales.
    if (!ultima.isEmpty()) {
        cliente.setValue(QStringLiteral("VL_COMPRAS_ULTIMA"), dinheiro(ultima.value(0)).toStoredDouble());
        cliente.setValue(QStringLiteral("DT_COMPRA"), ultima.value(1));
    }

    const QVariantList saldo
        = Consultar(QStringLiteral(" SELECT SUM(VL_DOCUMENTO) AS VL_SALDO FROM FSC_RECEBIMENTOS "
                                   "  WHERE ID_CONTA_DEBITO = :ID_PLANOCONTA AND TP_SITUACAO <> 'A' "),
            conta, { QStringLiteral("VL_SALDO") });
    // The balance sums the receivables of the client's account whose situation is not 'A';
    // DT_SALDO is set to midnight today.
    cliente.setValue(QStringLiteral("VL_SALDO"), dinheiro(saldo.value(0)).toStoredDouble());
    cliente.setValue(QStringLiteral("DT_SALDO"), QDateTime(hoje, QTime(0, 0)));
}
