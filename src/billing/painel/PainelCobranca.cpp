/*
 * Builds and runs the collection dashboard's queries: open debts by lateness range and due within
 * 7 and 30 days, agreements made this month, instalment keeping, pending follow-ups per attendant,
 * and amounts received by form. Consultas assembles five statements, with their bound values, in a
 * fixed order. The private Calcular runs them in one read work and unpacks each row into
 * FigurasPainel. Debts come from the receivables directly, or from the kept totals of
 * TotaisDebitos when those are ready; the public Calcular checks that state, builds the totals
 * once and consolidates them when needed.
 */
#include "billing/painel/PainelCobranca.h"

#include "billing/painel/TotaisDebitos.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "data/ValueConversion.h"
#include "system/IndiceFaltante.h"

#include <algorithm>

namespace {

using Linha = QVector<QVariant>;

using Consulta = ConsultaPainel;

// The rows of an aggregate query (a handful: one a range, an attendant, a form).
QList<Linha> Ler(Connection::Work &w, const Consulta &consulta)
{
    // The cursor is read to the end and closed within the same work.
    SqlStatement &st = w.statement(consulta.sql);
    st.bind(w.status, w.transaction, consulta.valores);
    Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
    QList<Linha> linhas;
    while (cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK)
        linhas.append(st.readValues(w.status, w.transaction));
    cursor->close(&w.status);
    return linhas;
}

Money Valor(const QVariant &v)
{
    // Money values in the receivables arrive as doubles; null counts as zero.
    return v.isNull() ? Money() : Money::fromStoredDouble(v.toDouble());
}

QVariant Dia(const QDate &dia)
{
    // Days are bound as midnight, so a condition "< Dia(d + 1)" takes in the whole of day d.
    return ValueConversion::midnight(dia);
}

// The open debts, one count and one sum a range, in one pass: the ranges'
// conditions on the due date and the sums over the source's columns.
struct SomasDebitos
{
    QStringList colunas;
    QVector<QVariant> valores;
};

// Each call of somar adds two columns, a count and then a sum, sharing one condition, so its
// values are bound twice. LerDebitos depends on this order: a pair for each range, then the 7-day
// pair, then the 30-day pair.
SomasDebitos Somas(const QDate &hoje, const QString &vencimento, const QString &quantidade, const QString &valor)
{
    SomasDebitos s;
    const auto somar = [&](const QDate &desde, const QDate &antes) {
        QString condicao = QStringLiteral("%1 < ?").arg(vencimento);
        QVector<QVariant> valores { Dia(antes) };
        if (desde.isValid()) {
            condicao = QStringLiteral("%1 >= ? AND ").arg(vencimento) + condicao;
            valores.prepend(Dia(desde));
        }
        s.colunas << QStringLiteral("SUM(IIF(%1, %2, 0))").arg(condicao, quantidade)
                  << QStringLiteral("SUM(IIF(%1, %2, 0))").arg(condicao, valor);
        s.valores += valores + valores;
    };
    for (const FaixaAtraso &f : PainelCobranca::Faixas)
        somar(f.diasAte ? hoje.addDays(-f.diasAte) : QDate(), hoje.addDays(1 - f.diasDe));
    // Due from today through 7 days ahead, since the bound hoje + 8 is exclusive.
    somar(hoje, hoje.addDays(8));
    // Due from today through 30 days ahead.
    somar(hoje, hoje.addDays(31));
    return s;
}

// From the receivables themselves, over the debts due before the end of the
// 30 days ahead. They are summed by ledger account first and the accounts
// then checked to be a client's: one lookup a debtor rather than a debt.
Consulta DebitosDiretos(const QDate &hoje)
{
    const SomasDebitos s = Somas(hoje, QStringLiteral("FSC_RECEBIMENTOS.DT_VENCIMENTO"), QStringLiteral("1"),
        QStringLiteral("FSC_RECEBIMENTOS.VL_DOCUMENTO"));
    QStringList colunas;
    QStringList totais;
    for (int i = 0; i < s.colunas.size(); ++i) {
        colunas << QStringLiteral("%1 AS N%2").arg(s.colunas.at(i)).arg(i);
        totais << QStringLiteral("SUM(N%1)").arg(i);
    }
    Consulta c;
    // The range values sit in the inner select list, before the WHERE placeholder, so the last
    // bound, hoje + 31, is appended after them. That bound leaves out rows no column could count.
    // With no matching account, the outer sums are null, and Soma reads them as zero.
    c.sql = QStringLiteral("SELECT %1 FROM (SELECT FSC_RECEBIMENTOS.ID_CONTA_DEBITO AS CONTA, %2 "
                           "FROM FSC_RECEBIMENTOS WHERE %3 AND FSC_RECEBIMENTOS.DT_VENCIMENTO < ? "
                           "GROUP BY FSC_RECEBIMENTOS.ID_CONTA_DEBITO) D "
                           "WHERE EXISTS (SELECT 1 FROM FSC_CLIENTES WHERE FSC_CLIENTES.ID_PLANOCONTA = D.CONTA)")
                .arg(totais.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", ")),
                    SelecaoDevedores::RecebimentoAberto);
    c.valores = s.valores;
    c.valores << Dia(hoje.addDays(31));
    return c;
}

// From the kept totals (TotaisDebitos), in cents; with the rows read and
// their dates, to know when to fold them.
Consulta DebitosMantidos(const QDate &hoje)
{
    // Each kept row carries a count (NR_TITULOS) and cents (VL_CENTAVOS) per due date. The two
    // extra columns follow the sum columns, and Calcular reads them as the number of rows and of
    // distinct dates.
    const SomasDebitos s
        = Somas(hoje, QStringLiteral("DT_VENCIMENTO"), QStringLiteral("NR_TITULOS"), QStringLiteral("VL_CENTAVOS"));
    Consulta c;
    c.sql = QStringLiteral("SELECT %1, COUNT(*), COUNT(DISTINCT DT_VENCIMENTO) FROM CRM_PAINEL_DEBITOS "
                           "WHERE DT_VENCIMENTO < ?")
                .arg(s.colunas.join(QStringLiteral(", ")));
    c.valores = s.valores;
    c.valores << Dia(hoje.addDays(31));
    return c;
}

Consulta Debitos(const QDate &hoje, FonteDebitos fonte)
{
    return fonte == FonteDebitos::Mantida ? DebitosMantidos(hoje) : DebitosDiretos(hoje);
}

// The agreements' real rows.
const QString ParcelaAcordo
    = QStringLiteral("R.TP_LANCAMENTO = 'DEB' AND R.TP_RECEBIMENTO = 'R' AND R.TP_SITUACAO <> 'X'");

// Groups the month's agreement rows by ID_LANCAMENTO and DT_LANCAMENTO, one group per agreement.
// The outer query counts the groups and sums their values, over the month from its first day to
// the first day of the next.
Consulta AcordosMes(const QDate &mes)
{
    return { QStringLiteral("SELECT COUNT(*), SUM(V) FROM (SELECT SUM(R.VL_DOCUMENTO) AS V FROM FSC_RECEBIMENTOS R "
                            "WHERE %1 AND R.DT_LANCAMENTO >= ? AND R.DT_LANCAMENTO < ? "
                            "GROUP BY R.ID_LANCAMENTO, R.DT_LANCAMENTO)")
                 .arg(ParcelaAcordo),
        { Dia(mes), Dia(mes.addMonths(1)) } };
}

// Per agreement: instalments due, received by their due day, open after it,
// and not kept (open after it or received later).
Consulta Parcelas(const QDate &hoje)
{
    const QString venceu = QStringLiteral("R.DT_VENCIMENTO < ?");
    const QString emDia = QStringLiteral("R.DT_RECEBIMENTO < DATEADD(1 DAY TO R.DT_VENCIMENTO)");
    const QString aberta = QStringLiteral("R.DT_RECEBIMENTO IS NULL AND R.DT_VENCIMENTO < ?");
    const QString tarde = QStringLiteral("R.DT_RECEBIMENTO >= DATEADD(1 DAY TO R.DT_VENCIMENTO)");
    // Values follow the placeholders' order: the due bound hoje + 1 for VENCIDAS, the same again
    // for EM_DIA, then hoje for ABERTAS. An instalment due today and unpaid counts as due but not
    // yet as open, so it does not yet spoil its agreement. An agreement counts as kept when it has
    // something due and nothing open or received late.
    return { QStringLiteral("SELECT SUM(VENCIDAS), SUM(EM_DIA), SUM(ABERTAS), SUM(IIF(VENCIDAS > 0, 1, 0)), "
                            "SUM(IIF(VENCIDAS > 0 AND ABERTAS + TARDE = 0, 1, 0)) FROM (SELECT "
                            "SUM(IIF(%1, 1, 0)) AS VENCIDAS, SUM(IIF(%1 AND %2, 1, 0)) AS EM_DIA, "
                            "SUM(IIF(%3, 1, 0)) AS ABERTAS, SUM(IIF(%4, 1, 0)) AS TARDE "
                            "FROM FSC_RECEBIMENTOS R WHERE %5 GROUP BY R.ID_LANCAMENTO, R.DT_LANCAMENTO)")
                 .arg(venceu, emDia, aberta, tarde, ParcelaAcordo),
        { Dia(hoje.addDays(1)), Dia(hoje.addDays(1)), Dia(hoje) } };
}

// A follow-up of history row H dated before the bound given (a parameter's
// placeholder) and still pending.
QString AgendamentoPendente(const QString &antes)
{
    // Pending here means the row's DT_ATUALIZACAO is before its DT_HISTORICO, and no other history
    // row of the same client has DT_ATUALIZACAO on or after that date. The bound is pasted in as
    // text: "?" for a positional parameter, ":AMANHA" for a named one.
    return QStringLiteral("H.DT_HISTORICO < %1 AND H.DT_ATUALIZACAO < H.DT_HISTORICO AND NOT EXISTS (SELECT 1 FROM "
                          "CRM_CLIENTES_HISTORICO O WHERE O.ID_CLIENTE = H.ID_CLIENTE AND O.ID_HISTORICO <> "
                          "H.ID_HISTORICO AND O.DT_ATUALIZACAO >= H.DT_HISTORICO)")
        .arg(antes);
}

// The pending follow-ups up to today, per attendant.
Consulta Agendamentos(const QDate &hoje)
{
    // The select list's two values come first (today, twice), then the WHERE's bound of tomorrow.
    // Follow-ups dated today fill the third column, earlier ones the fourth. Rows without an
    // attendant are grouped under 0.
    return { QStringLiteral(
                 "SELECT COALESCE(H.ID_FUNCIONARIO, 0), MAX(F.TX_NOME), SUM(IIF(H.DT_HISTORICO >= ?, 1, 0)), "
                 "SUM(IIF(H.DT_HISTORICO < ?, 1, 0)) FROM CRM_CLIENTES_HISTORICO H "
                 "LEFT JOIN TLV_FUNCIONARIOS F ON F.ID_FUNCIONARIO = H.ID_FUNCIONARIO WHERE %1 GROUP BY 1")
                 .arg(AgendamentoPendente(QStringLiteral("?"))),
        { Dia(hoje), Dia(hoje), Dia(hoje.addDays(1)) } };
}

// Received this month, by form: the settlement's three forms, or, settled
// without amounts by form, the whole amount under the first form.
Consulta Recebidos(const QDate &mes)
{
    const QString recebido = QStringLiteral(
        "FROM FSC_RECEBIMENTOS R WHERE R.TP_RECEBIMENTO = 'R' AND R.TP_SITUACAO <> 'X' AND R.DT_RECEBIMENTO >= ? "
        "AND R.DT_RECEBIMENTO < ?");
    const QString semFormas
        = QStringLiteral("COALESCE(R.VL_FORMA_1, 0) + COALESCE(R.VL_FORMA_2, 0) + COALESCE(R.VL_FORMA_3, 0) <= 0");
    const QVector<QVariant> mesInteiro { Dia(mes), Dia(mes.addMonths(1)) };
    // recebido is the FROM and WHERE shared by all three branches, each with the month's two
    // bounds, so these are bound three times. The first branch takes form 1's amount, or the whole
    // VL_RECEBIMENTO when the three form amounts add up to zero or less. Forms whose total is zero
    // are dropped, and a null form is grouped as 0.
    return { QStringLiteral("SELECT COALESCE(X.F, 0), MAX(FR.TX_DESCRICAO), SUM(X.V) FROM ("
                            "SELECT R.ID_FORMA_CREDITO AS F, IIF(%2, R.VL_RECEBIMENTO, R.VL_FORMA_1) AS V %1 "
                            "UNION ALL SELECT R.ID_FORMA_CREDITO_2, R.VL_FORMA_2 %1 AND R.VL_FORMA_2 > 0 "
                            "UNION ALL SELECT R.ID_FORMA_CREDITO_3, R.VL_FORMA_3 %1 AND R.VL_FORMA_3 > 0) X "
                            "LEFT JOIN FSC_FORMASRECEBIMENTO FR ON FR.ID_FORMARECEBIMENTO = X.F "
                            "GROUP BY 1 HAVING SUM(X.V) <> 0")
                 .arg(recebido, semFormas),
        mesInteiro + mesInteiro + mesInteiro };
}

SomaPainel Soma(const Linha &l, int coluna)
{
    // The count is at coluna and its sum at coluna + 1; nulls read as zero.
    return { l.value(coluna).toInt(), Valor(l.value(coluna + 1)) };
}

void LerDebitos(const Linha &l, FonteDebitos fonte, FigurasPainel &f)
{
    const auto soma = [&](int coluna) -> SomaPainel {
        if (fonte == FonteDebitos::Direta)
            return Soma(l, coluna);
        // Kept totals hold cents as a number, rounded before use: 12345.0 becomes 123,45.
        return { l.value(coluna).toInt(), Money::fromCents(qRound64(l.value(coluna + 1).toDouble())) };
    };
    // atraso[i] is at column 2i; the 7-day and 30-day pairs follow at 10 and 12.
    for (int i = 0; i < int(f.atraso.size()); ++i)
        f.atraso[i] = soma(2 * i);
    f.vencer7 = soma(10);
    f.vencer30 = soma(12);
}

void LerParcelas(const Linha &l, FigurasPainel &f)
{
    // With no agreement rows the sums are null and read as 0.
    f.parcelasVencidas = l.value(0).toInt();
    f.parcelasEmDia = l.value(1).toInt();
    f.parcelasAtrasadas = l.value(2).toInt();
    f.acordosComVencidas = l.value(3).toInt();
    f.acordosEmDia = l.value(4).toInt();
}

QList<AgendamentosAtendente> LerAgendamentos(const QList<Linha> &linhas, int idFuncionario)
{
    QList<AgendamentosAtendente> lista;
    for (const Linha &l : linhas)
        lista.append({ l.value(0).toInt(), l.value(1).toString(), l.value(2).toInt(), l.value(3).toInt() });
    // The user's own first, then the busiest.
    std::sort(lista.begin(), lista.end(), [idFuncionario](const auto &a, const auto &b) {
        // With idFuncionario 0 no one is put first, not even the follow-ups grouped under
        // attendant 0. The rest are ordered by total pending descending, then by name.
        const bool pa = idFuncionario != 0 && a.idFuncionario == idFuncionario;
        const bool pb = idFuncionario != 0 && b.idFuncionario == idFuncionario;
        if (pa != pb)
            return pa;
        if (a.hoje + a.atrasados != b.hoje + b.atrasados)
            return a.hoje + a.atrasados > b.hoje + b.atrasados;
        return a.nome < b.nome;
    });
    return lista;
}

QList<RecebidoForma> LerRecebidos(const QList<Linha> &linhas)
{
    QList<RecebidoForma> lista;
    for (const Linha &l : linhas)
        lista.append({ l.value(0).toInt(), l.value(1).toString(), Valor(l.value(2)) });
    // Largest amount first; the sort is not stable, so equal amounts have no set order.
    std::sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) { return a.valor > b.valor; });
    return lista;
}

} // namespace

std::optional<int> FigurasPainel::percentualAcordosEmDia() const
{
    if (acordosComVencidas == 0)
        return std::nullopt;
    // Rounded to the nearest percent: 2 kept out of 3 gives (200 + 1) / 3 = 67.
    return (acordosEmDia * 100 + acordosComVencidas / 2) / acordosComVencidas;
}

QList<ConsultaPainel> PainelCobranca::Consultas(const QDate &hoje, FonteDebitos fonte)
{
    const QDate mes(hoje.year(), hoje.month(), 1);
    // The order is fixed: Calcular reads these by index 0 to 4, and nomes must follow it.
    QList<ConsultaPainel> consultas { Debitos(hoje, fonte), AcordosMes(mes), Parcelas(hoje), Agendamentos(hoje),
        Recebidos(mes) };
    const char *nomes[] = { fonte == FonteDebitos::Mantida ? "debitos_mantidos" : "debitos", "acordos_mes", "parcelas",
        "agendamentos", "recebidos" };
    for (int i = 0; i < consultas.size(); ++i)
        consultas[i].nome = QString::fromLatin1(nomes[i]);
    return consultas;
}

void PainelCobranca::PrepararBanco(Connection &conexao)
{
    // Recebidos filters FSC_RECEBIMENTOS by a DT_RECEBIMENTO range, which is the column of this
    // index.
    IndiceFaltante::Garantir(conexao, QStringLiteral("IX_FSC_RECEBIMENTOS_DT_RECEB"),
        QStringLiteral("CREATE INDEX IX_FSC_RECEBIMENTOS_DT_RECEB ON FSC_RECEBIMENTOS (DT_RECEBIMENTO)"));
    TotaisDebitos::Garantir(conexao);
}

std::optional<FigurasPainel> PainelCobranca::Calcular(Connection &conexao, const QDateTime &agora, int idFuncionario)
{
    TotaisDebitos::Estado estado = TotaisDebitos::Verificar(conexao);
    // Built once (on the first dashboard after the triggers were made, or
    // after one was off), in the background like the figures.
    if (estado == TotaisDebitos::Estado::PorMontar && TotaisDebitos::Montar(conexao, agora))
        estado = TotaisDebitos::Estado::Prontos;
    // If building fails, the state stays unready and the debts come straight from the receivables.
    const bool mantidos = estado == TotaisDebitos::Estado::Prontos;
    std::optional<FigurasPainel> f
        = Calcular(conexao, agora, idFuncionario, mantidos ? FonteDebitos::Mantida : FonteDebitos::Direta);
    // Consolidation happens only after a successful run from the kept totals, judged by the rows
    // and dates read. The figures are returned whatever Consolidar does.
    if (f && mantidos && TotaisDebitos::PrecisaConsolidar(f->linhasMantidas, f->datasMantidas))
        TotaisDebitos::Consolidar(conexao);
    return f;
}

std::optional<FigurasPainel> PainelCobranca::Calcular(
    Connection &conexao, const QDateTime &agora, int idFuncionario, FonteDebitos fonte)
{
    const QDate hoje = agora.date();
    FigurasPainel f;
    f.calculadoEm = agora;
    f.fonteDebitos = fonte;
    const QList<ConsultaPainel> consultas = Consultas(hoje, fonte);
    // The lambda always returns true, so ok is false only when run itself reports a failure; the
    // figures are then dropped whole. value(0) gives an empty row when a query returns none, and
    // its columns read as zero.
    const bool ok = conexao.run(Connection::Mode::Read, [&](Connection::Work &w) {
        const Linha debitos = Ler(w, consultas.at(0)).value(0);
        LerDebitos(debitos, fonte, f);
        if (fonte == FonteDebitos::Mantida) {
            f.linhasMantidas = debitos.value(14).toInt();
            f.datasMantidas = debitos.value(15).toInt();
        }
        f.acordosMes = Soma(Ler(w, consultas.at(1)).value(0), 0);
        LerParcelas(Ler(w, consultas.at(2)).value(0), f);
        f.agendamentos = LerAgendamentos(Ler(w, consultas.at(3)), idFuncionario);
        f.recebidos = LerRecebidos(Ler(w, consultas.at(4)));
        return true;
    });
    if (!ok)
        return std::nullopt;
    return f;
}

FiltroCobranca PainelCobranca::FiltroFaixa(int faixa)
{
    // For a range of 31 to 60, the texts are "31" and "60"; an open range leaves the final text
    // empty. Debts not yet due are left out, and client and city stay at their defaults.
    const FaixaAtraso f = Faixas.at(faixa);
    FiltroCobranca filtro;
    filtro.atrasoInicial = QString::number(f.diasDe);
    if (f.diasAte)
        filtro.atrasoFinal = QString::number(f.diasAte);
    filtro.incluirAVencer = false;
    return filtro;
}

QString PainelCobranca::MontarAgendados(int idFuncionario, const QDate &hoje, Dataset &destino)
{
    // AMANHA gives the same pending condition as the dashboard, so follow-ups dated up to today
    // are included. The attendant is compared through COALESCE, so 0 selects the follow-ups that
    // have no attendant.
    destino.setParam(QStringLiteral("AMANHA"), Dia(hoje.addDays(1)));
    destino.setParam(QStringLiteral("ID_FUNCIONARIO"), idFuncionario);
    return QStringLiteral(
        "SELECT FSC_CLIENTES.* FROM FSC_CLIENTES WHERE EXISTS (SELECT 1 FROM CRM_CLIENTES_HISTORICO H "
        "WHERE H.ID_CLIENTE = FSC_CLIENTES.ID_CLIENTE AND COALESCE(H.ID_FUNCIONARIO, 0) = "
        ":ID_FUNCIONARIO AND %1) ORDER BY FSC_CLIENTES.TX_NOME")
        .arg(AgendamentoPendente(QStringLiteral(":AMANHA")));
}

QString PainelCobranca::NomeFaixa(int faixa)
{
    const FaixaAtraso f = Faixas.at(faixa);
    if (!f.diasAte)
        return QStringLiteral("Mais de %1 dias").arg(f.diasDe - 1);
    return QStringLiteral("%1 a %2 dias").arg(f.diasDe).arg(f.diasAte);
}
