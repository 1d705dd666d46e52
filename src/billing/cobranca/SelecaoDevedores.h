#pragma once

#include "data/Money.h"

#include <QDate>
#include <QString>

#include <optional>

class Dataset;
class TdtmFiscaloria;

// What the "Seleção" page of the collection window asks for. The typed
// texts of days late and total value are kept as typed: the selection reads
// them (a days-late text that is not a number counts as 0; a value that is
// not an amount is refused).
struct FiltroCobranca
{
    QDate vencimentoInicial; // null: open
    QDate vencimentoFinal;
    int idCliente = 0; // 0: "Todos"
    QString cidade; // empty: "Todas"
    QString atrasoInicial;
    QString atrasoFinal;
    bool incluirAVencer = true;
    QString valorInicial;
    QString valorFinal;
};

// What the "Agendamento" page asks for.
struct FiltroAgendamento
{
    int idSituacao = 0;
    QDate inicio;
    QDate fim;
};

// The client selections and the debt listing of the collection window, on
// the shared client list (tblClientes) and its debts
// (tblClientesRecebimentos). An open debt is a real receivable ('R'), not
// closed by an agreement ('X') and not received. Every value typed reaches
// the database as a bound parameter; a day given as the end of a period
// counts whole.
class SelecaoDevedores
{
public:
    enum class Resultado { Recusada, Falhou, Aberta };

    inline static const QString MensagemSituacao = QStringLiteral("SELECIONE A SITUAÇÃO");
    // An open receivable: real, not closed by an agreement, not received.
    inline static const QString RecebimentoAberto
        = QStringLiteral("FSC_RECEBIMENTOS.TP_SITUACAO <> 'X' AND FSC_RECEBIMENTOS.TP_RECEBIMENTO = 'R' "
                         "AND FSC_RECEBIMENTOS.DT_RECEBIMENTO IS NULL");
    // The condition of an open debt of a client, over FSC_CLIENTES and
    // FSC_RECEBIMENTOS.
    inline static const QString DebitoAberto
        = QStringLiteral("FSC_RECEBIMENTOS.ID_CONTA_DEBITO = FSC_CLIENTES.ID_PLANOCONTA AND ") + RecebimentoAberto;
    inline static const QString MensagemValor = QStringLiteral("Valor Total inválido: digite um valor como 1.234,56.");

    explicit SelecaoDevedores(TdtmFiscaloria &fiscaloria)
        : m_fiscaloria(fiscaloria)
    {
    }

    // A "Valor Total" field: nothing for an empty text, the amount for a
    // Brazilian amount ("1.234,56"), false in *ok for anything else.
    static std::optional<Money> LerValor(const QString &texto, bool *ok);

    // The statements, with named parameters whose values go into destino.
    // Empty when a typed value is refused.
    static QString MontarClientes(const FiltroCobranca &filtro, const QDate &hoje, Dataset &destino);
    static QString MontarDebitos(const FiltroCobranca &filtro, bool soMarcados, const QDate &hoje, Dataset &destino);
    static QString MontarAgendamento(const FiltroAgendamento &filtro, Dataset &destino);

    // "Selecionar": the clients with open debts that match, then their debts.
    Resultado SelecionarClientes(const FiltroCobranca &filtro);
    // "Mostrar Todos" / "Mostrar Selecionados": the current client's debts.
    Resultado ListarDebitos(const FiltroCobranca &filtro, bool soMarcados);
    // "&Selecionar" of "Agendamento": the clients with a follow-up of the
    // situation in the period; the debt listing is not rebuilt.
    Resultado SelecionarAgendamento(const FiltroAgendamento &filtro);

private:
    TdtmFiscaloria &m_fiscaloria;
};
