/*
 * Builds and maintains the per-due-date totals of clients' open debts. Each trigger body and bulk
 * statement is assembled from small SQL fragments: the collection window's open-receivable
 * condition rewritten for a row alias, the client-account test, and a value in whole cents.
 * Garantir creates the tables, triggers and grants. Verificar decides from the triggers and the
 * build mark whether the totals can be read. Montar rebuilds the rows and sets the mark in one
 * snapshot, and Consolidar folds the inserted rows, so a caller runs Garantir, then Verificar,
 * then Montar or Consolidar as the state requires.
 */
#include "billing/painel/TotaisDebitos.h"

#include "billing/cobranca/SelecaoDevedores.h"
#include "data/Connection.h"
#include "data/SqlStatement.h"
#include "system/EsquemaBanco.h"
#include "system/IndiceFaltante.h"

namespace TotaisDebitos {

namespace {

// Names of the totals table and of the table holding build marks; the mark row's TX_TOTAL is the
// totals table's own name, so both Verificar and Montar key on Tabela.
const QString Tabela = QStringLiteral("CRM_PAINEL_DEBITOS");
const QString Marcas = QStringLiteral("CRM_PAINEL_MONTAGEM");
// Trigger names as stored in RDB$TRIGGERS, looked up by Garantir and Verificar to tell whether the
// triggers exist and are active.
const QString GatilhoRecebimentos = QStringLiteral("CRM_PAINEL_RECEBIMENTOS");
const QString GatilhoClientes = QStringLiteral("CRM_PAINEL_CLIENTES");

// A receivable's value in whole cents, for the row given ("OLD", "NEW" or
// the table itself).
QString Centavos(const QString &linha)
{
    // NULL counts as 0, and rounding keeps the column integral, so 10.50 becomes 1050 and sums
    // stay exact.
    return QStringLiteral("ROUND(COALESCE(%1.VL_DOCUMENTO, 0) * 100)").arg(linha);
}

// The collection window's open receivable, of the row given, with a due
// date (a debt without one is in no range).
QString Aberto(const QString &linha)
{
    // Every column in RecebimentoAberto must be written with the "FSC_RECEBIMENTOS." prefix, or it
    // is not moved to the alias and would refer to the wrong row inside a trigger.
    return QString(SelecaoDevedores::RecebimentoAberto)
               .replace(QLatin1String("FSC_RECEBIMENTOS."), linha + QLatin1Char('.'))
        + QStringLiteral(" AND %1.DT_VENCIMENTO IS NOT NULL").arg(linha);
}

// Tests, at the moment the statement runs, whether any client holds the ledger account given.
QString EhCliente(const QString &conta)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM FSC_CLIENTES C WHERE C.ID_PLANOCONTA = %1)").arg(conta);
}

// The row of one receivable as it was (OLD, sinal -) or is (NEW, +).
QString Lancar(const QString &linha, const QString &sinal)
{
    // With an empty sign the row is (+1, +cents); with "-" it is (-1, -cents), so a pair for the
    // same receivable cancels when summed.
    return QStringLiteral("INSERT INTO CRM_PAINEL_DEBITOS (DT_VENCIMENTO, NR_TITULOS, VL_CENTAVOS) "
                          "VALUES (%1.DT_VENCIMENTO, %2 1, %2 %3);")
        .arg(linha, sinal, Centavos(linha));
}

// ANTES and DEPOIS record whether the old and new row counted as an open debt. An update that
// keeps it open with the same account, due date and value exits, writing nothing. Otherwise the
// old row is subtracted and the new one added, each only when its account is a client's. Moving a
// due date from the 10th to the 12th gives (-1, -v) on the 10th and (+1, +v) on the 12th.
QString SqlGatilhoRecebimentos()
{
    return QStringLiteral(
        "CREATE TRIGGER CRM_PAINEL_RECEBIMENTOS FOR FSC_RECEBIMENTOS ACTIVE AFTER INSERT OR UPDATE OR DELETE "
        "POSITION 32000 AS\n"
        "DECLARE VARIABLE ANTES SMALLINT = 0;\n"
        "DECLARE VARIABLE DEPOIS SMALLINT = 0;\n"
        "BEGIN\n"
        "  IF (NOT INSERTING) THEN IF (%1) THEN ANTES = 1;\n"
        "  IF (NOT DELETING) THEN IF (%2) THEN DEPOIS = 1;\n"
        "  IF (ANTES = 1 AND DEPOIS = 1) THEN\n"
        "    IF (OLD.ID_CONTA_DEBITO IS NOT DISTINCT FROM NEW.ID_CONTA_DEBITO\n"
        "        AND OLD.DT_VENCIMENTO = NEW.DT_VENCIMENTO\n"
        "        AND OLD.VL_DOCUMENTO IS NOT DISTINCT FROM NEW.VL_DOCUMENTO) THEN EXIT;\n"
        "  IF (ANTES = 1) THEN IF (%3) THEN %4\n"
        "  IF (DEPOIS = 1) THEN IF (%5) THEN %6\n"
        "END")
        .arg(Aberto(QStringLiteral("OLD")), Aberto(QStringLiteral("NEW")),
            EhCliente(QStringLiteral("OLD.ID_CONTA_DEBITO")), Lancar(QStringLiteral("OLD"), QStringLiteral("-")),
            EhCliente(QStringLiteral("NEW.ID_CONTA_DEBITO")), Lancar(QStringLiteral("NEW"), QString()));
}

// The open debts of one account, per due date, with the sign given.
QString DebitosDaConta(const QString &conta, const QString &sinal)
{
    // Adds or subtracts, per due date, every open debt of the account in a single grouped insert.
    return QStringLiteral("INSERT INTO CRM_PAINEL_DEBITOS (DT_VENCIMENTO, NR_TITULOS, VL_CENTAVOS) "
                          "SELECT R.DT_VENCIMENTO, %2 COUNT(*), %2 SUM(%3) FROM FSC_RECEBIMENTOS R "
                          "WHERE R.ID_CONTA_DEBITO = %1 AND %4 GROUP BY R.DT_VENCIMENTO;")
        .arg(conta, sinal, Centavos(QStringLiteral("R")), Aberto(QStringLiteral("R")));
}

// In an AFTER trigger the changed row is already in place. The old account loses its debts only
// when no client holds it any more, and the new one gains them only when no other client already
// held it. Deleting one of two clients sharing an account therefore writes nothing.
QString SqlGatilhoClientes()
{
    return QStringLiteral(
        "CREATE TRIGGER CRM_PAINEL_CLIENTES FOR FSC_CLIENTES ACTIVE AFTER INSERT OR UPDATE OR DELETE "
        "POSITION 32000 AS\n"
        "BEGIN\n"
        "  IF (UPDATING) THEN IF (OLD.ID_PLANOCONTA IS NOT DISTINCT FROM NEW.ID_PLANOCONTA) THEN EXIT;\n"
        "  IF (NOT INSERTING) THEN\n"
        "    IF (NOT EXISTS (SELECT 1 FROM FSC_CLIENTES C WHERE C.ID_PLANOCONTA = OLD.ID_PLANOCONTA)) THEN %1\n"
        "  IF (NOT DELETING) THEN\n"
        "    IF (NOT EXISTS (SELECT 1 FROM FSC_CLIENTES C WHERE C.ID_PLANOCONTA = NEW.ID_PLANOCONTA\n"
        "        AND C.ID_CLIENTE <> NEW.ID_CLIENTE)) THEN %2\n"
        "END")
        .arg(DebitosDaConta(QStringLiteral("OLD.ID_PLANOCONTA"), QStringLiteral("-")),
            DebitosDaConta(QStringLiteral("NEW.ID_PLANOCONTA"), QString()));
}

// One pass in due-date order: each row read is deleted and summed into its
// date's total, written when the date changes. The sort is made before the
// first row, so the totals written are not read again. (A blank after each
// variable's colon: the program's statements name their parameters with a
// colon and a name.)
const QString Dobrar = QStringLiteral(
    "EXECUTE BLOCK AS\n"
    "DECLARE VARIABLE CHAVE CHAR(8) CHARACTER SET OCTETS;\n"
    "DECLARE VARIABLE DIA TIMESTAMP;\n"
    "DECLARE VARIABLE N INTEGER;\n"
    "DECLARE VARIABLE V DOUBLE PRECISION;\n"
    "DECLARE VARIABLE ATUAL TIMESTAMP;\n"
    "DECLARE VARIABLE TN INTEGER = 0;\n"
    "DECLARE VARIABLE TV DOUBLE PRECISION = 0;\n"
    "BEGIN\n"
    "  FOR SELECT RDB$DB_KEY, DT_VENCIMENTO, NR_TITULOS, VL_CENTAVOS FROM CRM_PAINEL_DEBITOS\n"
    "      ORDER BY DT_VENCIMENTO INTO CHAVE, DIA, N, V DO\n"
    "  BEGIN\n"
    "    IF (ATUAL IS DISTINCT FROM DIA) THEN\n"
    "    BEGIN\n"
    "      IF (TN <> 0 OR TV <> 0) THEN\n"
    "        INSERT INTO CRM_PAINEL_DEBITOS (DT_VENCIMENTO, NR_TITULOS, VL_CENTAVOS) VALUES (: ATUAL, : TN, : TV);\n"
    "      ATUAL = DIA;\n"
    "      TN = 0;\n"
    "      TV = 0;\n"
    "    END\n"
    "    DELETE FROM CRM_PAINEL_DEBITOS WHERE RDB$DB_KEY = : CHAVE;\n"
    "    TN = TN + N;\n"
    "    TV = TV + V;\n"
    "  END\n"
    "  IF (TN <> 0 OR TV <> 0) THEN\n"
    "    INSERT INTO CRM_PAINEL_DEBITOS (DT_VENCIMENTO, NR_TITULOS, VL_CENTAVOS) VALUES (: ATUAL, : TN, : TV);\n"
    "END");

// Runs with the work's throwing status: a failing statement throws out of the lambda, so
// Connection::run rolls the whole transaction back.
bool Executar(Connection::Work &w, const QString &sql, const QVector<QVariant> &valores = {})
{
    SqlStatement &st = w.statement(sql);
    st.bind(w.status, w.transaction, valores);
    st.execute(w.status, w.transaction);
    return true;
}

} // namespace

// Returns early when both triggers exist, so the existence query is the only cost on ordinary
// starts. Every DDL and grant statement is run quietly; a refusal shows only in the final
// existence check.
bool Garantir(Connection &conexao)
{
    if (!conexao.isOpen())
        return false;
    const auto existe = [&](const QString &gatilho) {
        return !conexao.selectRow(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"), { gatilho })
                    .isEmpty();
    };
    if (existe(GatilhoRecebimentos) && existe(GatilhoClientes))
        return true;
    // Nothing is created while other workstations are connected, or when either table cannot be
    // ensured.
    if (IndiceFaltante::OutrosConectados(conexao) || !EsquemaBanco::GarantirTabela(conexao, Tabela)
        || !EsquemaBanco::GarantirTabela(conexao, Marcas))
        return false;
    // Built afresh once both triggers are in place.
    conexao.executeDirect(
        QStringLiteral("DELETE FROM CRM_PAINEL_MONTAGEM WHERE TX_TOTAL = 'CRM_PAINEL_DEBITOS'"), true);
    if (!existe(GatilhoRecebimentos))
        conexao.executeDirect(SqlGatilhoRecebimentos(), true);
    if (!existe(GatilhoClientes))
        conexao.executeDirect(SqlGatilhoClientes(), true);
    // Whatever user the suite's programs connect with, the triggers may
    // write their rows.
    for (const char *concessao : { "GRANT INSERT ON CRM_PAINEL_DEBITOS TO TRIGGER CRM_PAINEL_RECEBIMENTOS",
             "GRANT SELECT ON FSC_CLIENTES TO TRIGGER CRM_PAINEL_RECEBIMENTOS",
             "GRANT INSERT ON CRM_PAINEL_DEBITOS TO TRIGGER CRM_PAINEL_CLIENTES",
             "GRANT SELECT ON FSC_CLIENTES TO TRIGGER CRM_PAINEL_CLIENTES",
             "GRANT SELECT ON FSC_RECEBIMENTOS TO TRIGGER CRM_PAINEL_CLIENTES" })
        conexao.executeDirect(QString::fromLatin1(concessao), true);
    // Drops the cached prepared statements, so later ones are prepared against the new metadata.
    conexao.clearStatements();
    return existe(GatilhoRecebimentos) && existe(GatilhoClientes);
}

// COUNT(*) is how many of the two triggers exist; the SUM is how many are active.
Estado Verificar(Connection &conexao)
{
    const QVector<QVariant> l = conexao.selectRow(
        QStringLiteral("SELECT COUNT(*), SUM(IIF(COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0, 1, 0)) FROM RDB$TRIGGERS "
                       "WHERE RDB$TRIGGER_NAME IN (?, ?)"),
        { GatilhoRecebimentos, GatilhoClientes });
    // No trigger at all: the mark is left alone, since Garantir removes it before creating them.
    if (l.value(0).toInt() == 0)
        return Estado::SemGatilhos;
    // One trigger present but not active gives count 1 and sum 1 (or count 2 and sum 1); either
    // way the totals may have missed changes.
    if (l.value(1).toInt() < 2) {
        // Changes were missed while a trigger was off: built again when
        // both are back.
        conexao.execute(QStringLiteral("DELETE FROM CRM_PAINEL_MONTAGEM WHERE TX_TOTAL = ?"), { Tabela });
        return Estado::SemGatilhos;
    }
    const bool montados
        = !conexao.selectRow(QStringLiteral("SELECT 1 FROM CRM_PAINEL_MONTAGEM WHERE TX_TOTAL = ?"), { Tabela })
               .isEmpty();
    return montados ? Estado::Prontos : Estado::PorMontar;
}

// Delete, rebuild and mark share one snapshot transaction, so a failure in any step rolls all
// three back and leaves the previous rows and mark as they were.
bool Montar(Connection &conexao, const QDateTime &agora)
{
    return conexao.run(
        Connection::Mode::SnapshotWrite,
        [&](Connection::Work &w) {
            Executar(w, QStringLiteral("DELETE FROM CRM_PAINEL_DEBITOS"));
            Executar(w,
                QStringLiteral("INSERT INTO CRM_PAINEL_DEBITOS (DT_VENCIMENTO, NR_TITULOS, VL_CENTAVOS) "
                               "SELECT R.DT_VENCIMENTO, COUNT(*), SUM(%1) FROM FSC_RECEBIMENTOS R WHERE %2 AND %3 "
                               "GROUP BY R.DT_VENCIMENTO")
                    .arg(Centavos(QStringLiteral("R")), Aberto(QStringLiteral("R")),
                        EhCliente(QStringLiteral("R.ID_CONTA_DEBITO"))));
            return Executar(w,
                QStringLiteral("UPDATE OR INSERT INTO CRM_PAINEL_MONTAGEM (TX_TOTAL, DT_MONTAGEM) VALUES (?, ?) "
                               "MATCHING (TX_TOTAL)"),
                { Tabela, agora });
        },
        nullptr, true);
}

// Folding runs as one snapshot write; when it is refused, the unfolded rows stay and still sum
// correctly.
bool Consolidar(Connection &conexao)
{
    return conexao.run(
        Connection::Mode::SnapshotWrite, [&](Connection::Work &w) { return Executar(w, Dobrar); }, nullptr, true);
}

bool PrecisaConsolidar(int linhas, int datas)
{
    // Folding is due when rows exceed twice the dates plus 500: 1000 dates and 2501 rows are due,
    // 2500 rows are not.
    return linhas > 2 * datas + 500;
}

} // namespace TotaisDebitos
