/*
 * Builds the SQL for the collection page's three searches and opens the fiscaloria datasets with
 * it. MontarClientes selects clients with open debts that match the filter, MontarDebitos lists
 * those debts, and MontarAgendamento selects clients with a history row in a given situation. Each
 * clause is appended together with the parameter it names, which is set on the destination
 * dataset, so that dataset must be the one that will run the text. SelecionarClientes opens the
 * clients and then lists their debts. Each search returns Recusada before touching a dataset when
 * its filter is refused, and Falhou when the open fails.
 */
#include "billing/cobranca/SelecaoDevedores.h"

#include "data/Dataset.h"
#include "data/NumeroDigitado.h"
#include "data/ValueConversion.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"

namespace {

const QString &DebitoAberto = SelecaoDevedores::DebitoAberto;

// A days-late text as the clerk typed it: empty is "not filled", anything
// else that is not a whole number counts as 0.
struct Atraso
{
    bool preenchido;
    int dias;
};
// "  12 " reads as filled with 12, "abc" as filled with 0 because toInt fails, and blank text as
// not filled.
Atraso LerAtraso(const QString &texto)
{
    const QString t = texto.trimmed();
    return { !t.isEmpty(), t.toInt() };
}

// Adds the conditions on the client and on the due dates shared by the
// client selection and the debt listing.
class Condicoes
{
public:
    // Holds references to the text and the dataset, so it must not outlive either; Adicionar keeps
    // each clause and its parameter together.
    Condicoes(QString &sql, Dataset &destino)
        : m_sql(sql)
        , m_destino(destino)
    {
    }

    void Adicionar(const char *texto, const QString &parametro, const QVariant &valor)
    {
        m_sql += QLatin1String(texto);
        m_destino.setParam(parametro, valor);
    }

    void Comuns(const FiltroCobranca &f, const QDate &hoje)
    {
        if (f.idCliente != 0)
            Adicionar(" AND FSC_CLIENTES.ID_CLIENTE = :ID_CLIENTE", QStringLiteral("ID_CLIENTE"), f.idCliente);
        if (!f.cidade.isEmpty())
            Adicionar(" AND FSC_CLIENTES.TX_CIDADE = :TX_CIDADE", QStringLiteral("TX_CIDADE"), f.cidade);
        if (f.vencimentoInicial.isValid())
            Desde("VENCIMENTO_DE", f.vencimentoInicial);
        if (f.vencimentoFinal.isValid())
            Ate("VENCIMENTO_ATE", f.vencimentoFinal);
        // With only the end of the period filled, debts to fall due up to it
        // are listed as well.
        if (!f.incluirAVencer && (f.vencimentoInicial.isValid() || !f.vencimentoFinal.isValid()))
            Ate("HOJE", hoje);
        const Atraso de = LerAtraso(f.atrasoInicial);
        const Atraso ate = LerAtraso(f.atrasoFinal);
        // Days late map to due dates: 30 to 60 days late means due from today − 60 up to today −
        // 30, both whole days; with only the most days filled, due dates run up to today.
        if (ate.preenchido)
            Desde("ATRASO_ATE", hoje.addDays(-ate.dias));
        if (de.preenchido)
            Ate("ATRASO_DE", hoje.addDays(-de.dias));
        else if (ate.preenchido)
            Ate("ATRASO_HOJE", hoje);
    }

private:
    void Desde(const char *parametro, const QDate &dia)
    {
        // Parameter names differ per call site, so each bound gets its own placeholder in the same
        // text.
        m_sql += QStringLiteral(" AND FSC_RECEBIMENTOS.DT_VENCIMENTO >= :%1").arg(QLatin1String(parametro));
        m_destino.setParam(QLatin1String(parametro), ValueConversion::midnight(dia));
    }
    // The whole day counts, should a due date carry a time.
    void Ate(const char *parametro, const QDate &dia)
    {
        m_sql += QStringLiteral(" AND FSC_RECEBIMENTOS.DT_VENCIMENTO < :%1").arg(QLatin1String(parametro));
        m_destino.setParam(QLatin1String(parametro), ValueConversion::midnight(dia.addDays(1)));
    }

    QString &m_sql;
    Dataset &m_destino;
};

} // namespace

std::optional<Money> SelecaoDevedores::LerValor(const QString &texto, bool *ok)
{
    const std::optional<Money> valor = NumeroDigitado::Ler(texto, NumeroDigitado::Valor);
    // Too large to hold is refused like any text that cannot be read.
    *ok = valor.has_value();
    // ok tells whether NumeroDigitado gave a value; blank text never returns a bound.
    if (texto.trimmed().isEmpty() || !*ok)
        return std::nullopt;
    return valor;
}

QString SelecaoDevedores::MontarClientes(const FiltroCobranca &filtro, const QDate &hoje, Dataset &destino)
{
    bool okDe = false;
    bool okAte = false;
    const std::optional<Money> de = LerValor(filtro.valorInicial, &okDe);
    const std::optional<Money> ate = LerValor(filtro.valorFinal, &okAte);
    // An unreadable bound yields an empty text, which SelecionarClientes takes as a refusal.
    if (!okDe || !okAte)
        return {};
    QString sql = QStringLiteral("SELECT FSC_CLIENTES.* FROM FSC_CLIENTES WHERE ");
    Condicoes condicoes(sql, destino);
    // One debtor is read by its key, not by testing every client.
    if (filtro.idCliente != 0)
        condicoes.Adicionar(
            "FSC_CLIENTES.ID_CLIENTE = :CLIENTE_ESCOLHIDO AND ", QStringLiteral("CLIENTE_ESCOLHIDO"), filtro.idCliente);
    sql += QStringLiteral("ID_CLIENTE IN (SELECT FSC_CLIENTES.ID_CLIENTE FROM FSC_CLIENTES, FSC_RECEBIMENTOS WHERE ")
        + DebitoAberto;
    condicoes.Comuns(filtro, hoje);
    sql += QLatin1String(" GROUP BY FSC_CLIENTES.ID_CLIENTE");
    // The bounds test each client's sum of matching open debts: both bounds make one HAVING joined
    // by AND, a single bound its own HAVING.
    if (de)
        condicoes.Adicionar(" HAVING SUM(FSC_RECEBIMENTOS.VL_DOCUMENTO) >= :VALOR_DE", QStringLiteral("VALOR_DE"),
            de->toStoredDouble());
    if (ate)
        condicoes.Adicionar(de ? " AND SUM(FSC_RECEBIMENTOS.VL_DOCUMENTO) <= :VALOR_ATE"
                               : " HAVING SUM(FSC_RECEBIMENTOS.VL_DOCUMENTO) <= :VALOR_ATE",
            QStringLiteral("VALOR_ATE"), ate->toStoredDouble());
    // The parenthesis closes the IN subquery opened above.
    return sql + QLatin1String(") ORDER BY FSC_CLIENTES.TX_NOME");
}

QString SelecaoDevedores::MontarDebitos(
    const FiltroCobranca &filtro, bool soMarcados, const QDate &hoje, Dataset &destino)
{
    // Shares DebitoAberto and the common conditions with the client subquery; soMarcados narrows
    // the listing to debts marked S.
    QString sql = QStringLiteral("SELECT FSC_RECEBIMENTOS.* FROM FSC_CLIENTES, FSC_RECEBIMENTOS WHERE ") + DebitoAberto;
    if (soMarcados)
        sql += QLatin1String(" AND FSC_RECEBIMENTOS.TP_PRIORIDADE = 'S'");
    Condicoes(sql, destino).Comuns(filtro, hoje);
    return sql
        + QLatin1String(" AND FSC_RECEBIMENTOS.ID_CONTA_DEBITO = :ID_PLANOCONTA"
                        " ORDER BY FSC_RECEBIMENTOS.DT_VENCIMENTO, FSC_RECEBIMENTOS.ID_RECEBIMENTO");
}

QString SelecaoDevedores::MontarAgendamento(const FiltroAgendamento &filtro, Dataset &destino)
{
    QString sql = QStringLiteral("SELECT FSC_CLIENTES.* FROM FSC_CLIENTES WHERE EXISTS (SELECT 1 FROM "
                                 "CRM_CLIENTES_HISTORICO H WHERE H.ID_CLIENTE = FSC_CLIENTES.ID_CLIENTE "
                                 "AND H.ID_SITUACAO + 0 = :ID_SITUACAO");
    destino.setParam(QStringLiteral("ID_SITUACAO"), filtro.idSituacao);
    // Both ends of the period are optional; the end counts its whole day through the next day's
    // midnight.
    if (filtro.inicio.isValid()) {
        sql += QLatin1String(" AND H.DT_HISTORICO >= :DT_INICIO");
        destino.setParam(QStringLiteral("DT_INICIO"), ValueConversion::midnight(filtro.inicio));
    }
    if (filtro.fim.isValid()) {
        sql += QLatin1String(" AND H.DT_HISTORICO < :DT_FIM");
        destino.setParam(QStringLiteral("DT_FIM"), ValueConversion::midnight(filtro.fim.addDays(1)));
    }
    return sql + QLatin1String(") ORDER BY FSC_CLIENTES.TX_NOME");
}

SelecaoDevedores::Resultado SelecaoDevedores::SelecionarClientes(const FiltroCobranca &filtro)
{
    Dataset &clientes = *m_fiscaloria.tblClientes;
    const QString sql = MontarClientes(filtro, Services::clock().now().date(), clientes);
    // An empty text means a value bound could not be read.
    if (sql.isEmpty()) {
        Services::prompter().message(MessageType::Warning, MensagemValor);
        return Resultado::Recusada;
    }
    // Closed before the text is replaced, so the next open runs the new SQL.
    clientes.close();
    clientes.setSql(sql);
    if (!clientes.open())
        return Resultado::Falhou;
    // The debts are then listed for the same filter, marked or not.
    return ListarDebitos(filtro, false);
}

SelecaoDevedores::Resultado SelecaoDevedores::ListarDebitos(const FiltroCobranca &filtro, bool soMarcados)
{
    Dataset &debitos = *m_fiscaloria.tblClientesRecebimentos;
    debitos.close();
    debitos.setSql(MontarDebitos(filtro, soMarcados, Services::clock().now().date(), debitos));
    return debitos.open() ? Resultado::Aberta : Resultado::Falhou;
}

SelecaoDevedores::Resultado SelecaoDevedores::SelecionarAgendamento(const FiltroAgendamento &filtro)
{
    // A search with no situation is refused with a message before the dataset is touched.
    if (filtro.idSituacao == 0) {
        Services::prompter().message(MessageType::Warning, MensagemSituacao);
        return Resultado::Recusada;
    }
    Dataset &clientes = *m_fiscaloria.tblClientes;
    clientes.close();
    clientes.setSql(MontarAgendamento(filtro, clientes));
    return clientes.open() ? Resultado::Aberta : Resultado::Falhou;
}
