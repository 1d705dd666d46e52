// The main window's collections dashboard over a large database (the
// realistic one of bench_janelas: 1,000,000 receivables): the whole
// dashboard computed (PainelCobranca::Calcular, its five queries in one read
// transaction) next to each bare query run alone, medians of the runs, and
// each query's plan; and the open debts summed from the receivables
// themselves, as a database without the kept totals sums them. Seen on a fixed day (14/12/2026 by default) so the
// figures repeat.
//
// A database without 100,000 client history rows gets them first (five
// attendants; one row in five a follow-up scheduled ten days ahead of its
// recording), and 2,000 agreements of four instalments; the dashboard's
// index and kept totals are made where missing, as the program makes them.
// Run it on a COPY.
//
//   bench_painel <db> [runs] [--dia yyyy-mm-dd]

#include "billing/painel/PainelCobranca.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/SqlStatement.h"
#include "system/IndiceFaltante.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double Mediana(QList<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos.isEmpty() ? 0 : tempos.at(tempos.size() / 2);
}

double Medir(int vezes, const std::function<bool()> &passo)
{
    QList<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        if (!passo())
            return -1;
        tempos << relogio.nsecsElapsed() / 1e6;
    }
    return Mediana(tempos);
}

qlonglong Contar(Connection &c, const char *sql)
{
    return c.selectRow(QString::fromLatin1(sql)).value(0).toLongLong();
}

// 100,000 history rows over the first 50,000 clients, dated around the day;
// one in five recorded ten days before its date (a follow-up).
bool Historicos(Connection &c, const QDate &dia)
{
    for (int f = 1; f <= 5; ++f)
        if (!c.execute(QStringLiteral("UPDATE OR INSERT INTO TLV_FUNCIONARIOS (ID_FUNCIONARIO, ID_FUNCAO, TX_NOME, "
                                      "TP_SITUACAO) VALUES (?, 1, ?, 'A') MATCHING (ID_FUNCIONARIO)"),
                { f, QStringLiteral("Atendente %1").arg(f) }))
            return false;
    return c.execute(
        QStringLiteral(
            "INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, DT_HISTORICO, HR_HISTORICO, "
            "ID_FUNCIONARIO, ID_SITUACAO, DT_ATUALIZACAO) "
            "WITH RECURSIVE P (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM P WHERE N < 2), "
            "H AS (SELECT (C.ID_CLIENTE - 1) * 2 + P.N AS ID, C.ID_CLIENTE, "
            "DATEADD(MOD(C.ID_CLIENTE * 7 + P.N * 31, 240) - 200 DAY TO CAST(? AS TIMESTAMP)) AS DIA "
            "FROM FSC_CLIENTES C CROSS JOIN P WHERE C.ID_CLIENTE <= 50000) "
            "SELECT ID, ID_CLIENTE, DIA, '09:00', MOD(ID / 5, 5) + 1, 1, "
            "IIF(MOD(ID, 5) = 0, DATEADD(-10 DAY TO DIA), DATEADD(10 HOUR TO DIA)) FROM H"),
        { QDateTime(dia, QTime(0, 0)) });
}

// 2,000 agreements (clients 1 to 2,000, made on days before the one given),
// four monthly instalments each, the first received.
bool Acordos(Connection &c, const QDate &dia)
{
    return c.execute(
        QStringLiteral(
            "INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, TP_SITUACAO, TP_LANCAMENTO, "
            "ID_LANCAMENTO, ID_CONTA_DEBITO, NR_PARCELA, NR_PARCELAS, DT_LANCAMENTO, DT_VENCIMENTO, VL_DOCUMENTO, "
            "DT_RECEBIMENTO, VL_RECEBIMENTO, ID_FORMA_CREDITO, TP_PRIORIDADE) "
            "WITH RECURSIVE P (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM P WHERE N < 4), "
            "A AS (SELECT C.ID_CLIENTE, C.ID_PLANOCONTA, P.N, "
            "DATEADD(-MOD(C.ID_CLIENTE, 120) DAY TO CAST(? AS TIMESTAMP)) AS FEITO "
            "FROM FSC_CLIENTES C CROSS JOIN P WHERE C.ID_CLIENTE <= 2000) "
            "SELECT 2000000 + ID_CLIENTE * 4 + N, 'R', IIF(N = 1, 'B', 'A'), 'DEB', ID_CLIENTE, ID_PLANOCONTA, N, 4, "
            "FEITO, DATEADD(N - 1 MONTH TO FEITO), 100, IIF(N = 1, FEITO, NULL), IIF(N = 1, 100, NULL), "
            "IIF(N = 1, 2, NULL), 'N' FROM A"),
        { QDateTime(dia, QTime(0, 0)) });
}

bool Preparar(Connection &c, const QDate &dia)
{
    QElapsedTimer relogio;
    relogio.start();
    if (Contar(c, "SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO") < 100000) {
        if (!Historicos(c, dia))
            return false;
        std::printf("history rows added: %.1f s\n", relogio.restart() / 1000.0);
    }
    if (Contar(c, "SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB'") == 0) {
        if (!Acordos(c, dia))
            return false;
        std::printf("agreement rows added: %.1f s\n", relogio.restart() / 1000.0);
    }
    // The origin tag's index the program's start-up makes where missing
    // (the realistic database predates it), then the dashboard's own.
    IndiceFaltante::Garantir(c, QStringLiteral("IX_FSC_RECEBIMENTOS_TP_LANC"),
        QStringLiteral("CREATE INDEX IX_FSC_RECEBIMENTOS_TP_LANC ON FSC_RECEBIMENTOS (TP_LANCAMENTO)"));
    PainelCobranca::PrepararBanco(c);
    std::printf("indexes ensured: %.1f s\n", relogio.restart() / 1000.0);
    return true;
}

// Runs one query to its last row, as Calcular does.
bool Executar(Connection &c, const ConsultaPainel &q, QString *plano = nullptr)
{
    return c.run(Connection::Mode::Read, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(q.sql);
        if (plano)
            *plano = st.plan(w.status);
        st.bind(w.status, w.transaction, q.valores);
        Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
        while (cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK)
            st.readValues(w.status, w.transaction);
        cursor->close(&w.status);
        return true;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QDate dia(2026, 12, 14);
    if (const int i = args.indexOf(QStringLiteral("--dia")); i >= 0 && i + 1 < args.size()) {
        dia = QDate::fromString(args.at(i + 1), Qt::ISODate);
        args.remove(i, 2);
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "bench_painel <db> [runs] [--dia yyyy-mm-dd]\n");
        return 2;
    }
    const int vezes = std::max(args.value(1, QStringLiteral("5")).toInt(), 1);
    Connection c;
    c.setErrorHandler([](const DatabaseError &e) { std::fprintf(stderr, "%s\n", qPrintable(e.text())); });
    ConnectionSettings cfg;
    cfg.location = args.at(0);
    if (!c.open(cfg) || !Preparar(c, dia))
        return 1;
    std::printf("receivables %lld, history rows %lld, day %s\n", Contar(c, "SELECT COUNT(*) FROM FSC_RECEBIMENTOS"),
        Contar(c, "SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO"), qPrintable(dia.toString(Qt::ISODate)));

    const QDateTime agora(dia, QTime(14, 32));
    std::optional<FigurasPainel> figuras;
    // The first run builds the kept totals where they are not yet built and
    // reads the pages from disk; the medians are of the runs after it.
    QElapsedTimer primeira;
    primeira.start();
    figuras = PainelCobranca::Calcular(c, agora, 1);
    std::printf("first dashboard (building the kept totals where due): %.1f ms\n", primeira.nsecsElapsed() / 1e6);
    const double painel = Medir(vezes, [&] { return (figuras = PainelCobranca::Calcular(c, agora, 1)).has_value(); });
    double soma = 0;
    QList<ConsultaPainel> consultas = PainelCobranca::Consultas(dia, FonteDebitos::Mantida);
    // The open debts summed from the receivables, as without the kept totals.
    const ConsultaPainel direta = PainelCobranca::Consultas(dia, FonteDebitos::Direta).at(0);
    for (const ConsultaPainel &q : consultas + QList<ConsultaPainel> { direta }) {
        QString plano;
        Executar(c, q, &plano);
        const double bruto = Medir(vezes, [&] { return Executar(c, q); });
        if (q.nome != direta.nome)
            soma += bruto;
        std::printf("%-13s %8.1f ms  %s\n", qPrintable(q.nome), bruto, qPrintable(plano.replace(u'\n', u' ')));
    }
    std::printf("bare queries, each alone (the kept totals): %.1f ms in all\n", soma);
    std::printf("whole dashboard (Calcular, open debts from %s): %.1f ms (median of %d)\n",
        figuras && figuras->fonteDebitos == FonteDebitos::Mantida ? "the kept totals" : "the receivables", painel,
        vezes);
    if (figuras && figuras->fonteDebitos == FonteDebitos::Mantida) {
        // The kept totals must say what the receivables say.
        const std::optional<FigurasPainel> direta = PainelCobranca::Calcular(c, agora, 1, FonteDebitos::Direta);
        bool iguais = direta && direta->vencer7.valor == figuras->vencer7.valor
            && direta->vencer30.quantidade == figuras->vencer30.quantidade;
        for (int i = 0; direta && i < int(figuras->atraso.size()); ++i)
            iguais = iguais && direta->atraso.at(i).quantidade == figuras->atraso.at(i).quantidade
                && direta->atraso.at(i).valor == figuras->atraso.at(i).valor;
        std::printf("kept totals %s the receivables' own sums\n", iguais ? "agree with" : "DIFFER FROM");
    }
    if (figuras) {
        for (int i = 0; i < int(figuras->atraso.size()); ++i)
            std::printf("  %-16s %7d  R$ %s\n", qPrintable(PainelCobranca::NomeFaixa(i)),
                figuras->atraso.at(i).quantidade, qPrintable(figuras->atraso.at(i).valor.toDisplayString()));
        std::printf("  a vencer 7/30: %d / %d; acordos no mes %d; parcelas vencidas %d, em dia %d, em atraso %d; "
                    "atendentes %lld; formas %lld\n",
            figuras->vencer7.quantidade, figuras->vencer30.quantidade, figuras->acordosMes.quantidade,
            figuras->parcelasVencidas, figuras->parcelasEmDia, figuras->parcelasAtrasadas,
            qlonglong(figuras->agendamentos.size()), qlonglong(figuras->recebidos.size()));
    }
    return 0;
}
