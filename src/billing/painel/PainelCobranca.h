#pragma once

#include "billing/cobranca/SelecaoDevedores.h"
#include "data/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <optional>

class Connection;
class Dataset;

// An age range of overdue debts, in whole days late; diasAte 0 has no end.
struct FaixaAtraso
{
    int diasDe;
    int diasAte;
};

// How many and how much.
struct SomaPainel
{
    int quantidade = 0;
    Money valor;
};

// The follow-ups of one attendant (idFuncionario 0: rows without one).
struct AgendamentosAtendente
{
    int idFuncionario = 0;
    QString nome;
    int hoje = 0;
    int atrasados = 0;
};

// What was received with one payment form (idForma 0: settled without one).
struct RecebidoForma
{
    int idForma = 0;
    QString descricao;
    Money valor;
};

// One of the dashboard's queries with its values.
struct ConsultaPainel
{
    QString sql;
    QVector<QVariant> valores;
    QString nome;
};

// Where the open debts are summed from: the totals kept per due date
// (TotaisDebitos) or the receivables themselves.
enum class FonteDebitos { Mantida, Direta };

// The collections dashboard's figures at one moment.
struct FigurasPainel
{
    QDateTime calculadoEm;
    std::array<SomaPainel, 5> atraso; // by the ranges of PainelCobranca::Faixas
    SomaPainel vencer7; // falling due from today to 7 days ahead
    SomaPainel vencer30; // from today to 30 days ahead
    SomaPainel acordosMes; // agreements made this month, their whole value
    int parcelasVencidas = 0; // agreement instalments due up to today
    int parcelasEmDia = 0; // of those, received by their due day
    int parcelasAtrasadas = 0; // of those, still open after their due day
    int acordosComVencidas = 0; // agreements with an instalment due
    int acordosEmDia = 0; // of those, every due instalment received on time
    QList<AgendamentosAtendente> agendamentos; // the current attendant's first
    QList<RecebidoForma> recebidos; // this month, largest first
    FonteDebitos fonteDebitos = FonteDebitos::Direta;
    int linhasMantidas = 0; // the kept totals' rows read, and their due dates
    int datasMantidas = 0;

    // The share of agreements kept so far, nothing without any due.
    std::optional<int> percentualAcordosEmDia() const;
};

// The collections dashboard: every figure an aggregate query over indexed
// columns, read in one read-only transaction, so the figures agree with
// each other.
//
// An open debt is the collection window's (SelecaoDevedores::DebitoAberto,
// a RecebimentoAberto on a client's ledger account);
// days late count as its selection counts them, so a range's debts are the
// ones the window lists when selected with FiltroFaixa. An agreement is the
// real rows ('R', not closed 'X') the collection window wrote for a client
// (TP_LANCAMENTO 'DEB', ID_LANCAMENTO the client) on one day. A follow-up is
// a client history row dated on a later day than it was recorded, pending
// until the client has another history row recorded on or after its day.
// What was received this month is split by the settlement's three forms.
class PainelCobranca
{
public:
    static constexpr std::array<FaixaAtraso, 5> Faixas { { { 1, 30 }, { 31, 60 }, { 61, 90 }, { 91, 180 },
        { 181, 0 } } };

    // The figures as of agora; idFuncionario is the user's attendant (0:
    // none). The open debts come from the kept totals when they are ready
    // (built first when due, folded after when many), else from the
    // receivables. Nothing when a query failed (reported on the connection).
    static std::optional<FigurasPainel> Calcular(Connection &conexao, const QDateTime &agora, int idFuncionario);
    // The same from the source given, as it stands.
    static std::optional<FigurasPainel> Calcular(
        Connection &conexao, const QDateTime &agora, int idFuncionario, FonteDebitos fonte);

    // The queries Calcular runs, in order (for benchmarks and plans).
    static QList<ConsultaPainel> Consultas(const QDate &hoje, FonteDebitos fonte);
    // What the queries need on databases made before it was in the schema:
    // the index of the open debts and the month's receipts (DT_RECEBIMENTO),
    // and the kept totals' tables and triggers.
    static void PrepararBanco(Connection &conexao);

    // The collection window's selection of the debts of range i.
    static FiltroCobranca FiltroFaixa(int faixa);
    // The clients with pending follow-ups of the attendant (0: of nobody) up
    // to today, by name; the values go into destino.
    static QString MontarAgendados(int idFuncionario, const QDate &hoje, Dataset &destino);
    // "1 a 30 dias", "Mais de 180 dias".
    static QString NomeFaixa(int faixa);
};
