#pragma once

#include "billing/cobranca/ValorAcordo.h"
#include "data/Money.h"
#include "finance/TravaRecebimento.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Dataset;
class TdtmFiscaloria;
class TdtmSistema;

// The client an agreement is made with.
struct ClienteAcordo
{
    int idCliente = 0;
    QString codigo; // CD_CLIENTE, must be a number
    int idPlanoConta = 0; // the client's ledger account
};

// Everything the "Acordo" page sets before "Simular Acordo"; a confirmation
// is accepted only for the terms of the simulation.
struct TermosAcordo
{
    ClienteAcordo cliente;
    QList<int> debitos; // the marked debts
    ValorAcordo valor;
    Money entrada;
    int parcelas = 1;
    Money jurosMes;
    QDate primeiroVencimento;
    bool incluirRemessa = true;
    int idContaBancaria = 0; // with "Incluir na Remessa"
    int idPlanoContaBanco = 0; // its ledger account
    QString descricaoBanco;
    Money multaBoleto; // the settings' PR_MULTA

    bool operator==(const TermosAcordo &o) const;
};

// A payment agreement over a client's marked debts. A simulation is kept as
// the client's receivables with TP_RECEBIMENTO 'S' (the entry, then the
// instalments), written together or not at all; it replaces the client's
// previous simulation. Confirming closes the debts ('X'), makes the
// simulated rows real ('R') and gives them the revenue account and the
// remark, all in one unit of work that re-checks each debt is still open and
// each simulated row still there: of two clerks agreeing over one debt, one
// wins and the other is told, and nothing of his is written.
class Acordo
{
public:
    enum class Resultado { Recusado, Cancelado, Falhou, Feito };

    inline static const QString MensagemCodigo
        = QStringLiteral("O código do cliente \"%1\" não é numérico: o acordo não pode ser simulado.");
    inline static const QString MensagemSemDebitos = QStringLiteral("Marque os débitos do acordo.");
    inline static const QString MensagemSemCliente
        = QStringLiteral("Selecione um devedor e marque os débitos antes de simular o acordo.");
    inline static const QString MensagemVencimento
        = QStringLiteral("Informe um Primeiro Vencimento válido (dd/mm/aaaa) para as parcelas.");
    inline static const QString MensagemSemSimulacao
        = QStringLiteral("Simule o acordo antes de confirmá-lo: os valores mudaram desde a simulação.");
    inline static const QString MensagemJaConfirmado = QStringLiteral("Este acordo já foi confirmado.");
    inline static const QString MensagemJustificar = QStringLiteral("Justifique o desconto!");
    inline static const QString PerguntaConfirmar = QStringLiteral("Deseja CONFIRMAR este ACORDO?");
    inline static const QString MensagemDebitoFechado = QStringLiteral(
        "O acordo não foi confirmado: o débito com vencimento em %1 não está mais em aberto (outro acordo ou "
        "recebimento). Nada foi alterado; selecione o cliente novamente.");
    inline static const QString MensagemSimulacaoPerdida = QStringLiteral(
        "O acordo não foi confirmado: a simulação foi apagada ou alterada. Simule o acordo novamente.");

    Acordo(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria);
    ~Acordo();

    // The instalments of the client's current simulation, or of the
    // agreement just confirmed (only its own rows).
    Dataset *tblParcelas;
    // The document of a row as the instalment grid shows it: its number, or,
    // while simulated in a bank account that numbers its slips,
    // DocumentoNaConfirmacao.
    inline static const QString CampoDocumento = QStringLiteral("TX_DOCUMENTO_ACORDO");
    inline static const QString DocumentoNaConfirmacao = QStringLiteral("(na confirmação)");

    // "Simular Acordo".
    Resultado Simular(const TermosAcordo &termos);
    // "Apagar Simulação": the client's simulated rows, never a real one.
    bool ApagarSimulacao(int idCliente);
    // "Confirmar Acordo", with the remark and the revenue account.
    Resultado Confirmar(const TermosAcordo &termos, const QString &observacao, int idPlanoContaReceita);

    // A simulation of these terms is current and not yet confirmed.
    bool PodeConfirmar(const TermosAcordo &termos) const;
    bool Confirmado() const { return m_confirmado; }
    // The client of the simulation or agreement (0 without one).
    int IdCliente() const { return m_simulado ? m_simulado->cliente.idCliente : 0; }
    // The entry row of the simulation or agreement (0 without entry).
    int IdEntrada() const { return m_idEntrada; }
    QList<int> Chaves() const { return m_chaves; }
    // The debts of the simulation or agreement.
    QList<int> Debitos() const { return m_simulado ? m_simulado->debitos : QList<int>(); }
    // The terms of the simulation or agreement; null before a simulation.
    const TermosAcordo *Termos() const { return m_simulado ? &*m_simulado : nullptr; }

private:
    int ProximaSequencia(const ClienteAcordo &cliente);
    bool GravarLinha(const TermosAcordo &termos, const QDate &hoje);
    QString Vencimento(int debito) const;
    // What the debt listing shows of these debts, as the confirmation checks them.
    QList<TravaRecebimento::Mostrado> DebitosMostrados(const QList<int> &debitos) const;
    void MostrarParcelas(int idCliente, const QString &tipo);

    TdtmSistema &m_sistema;
    TdtmFiscaloria &m_fiscaloria;
    std::optional<TermosAcordo> m_simulado;
    QList<int> m_chaves;
    int m_idEntrada = 0;
    bool m_confirmado = false;
    bool m_numeraNaConfirmacao = false; // the bank account of the simulation numbers its slips
};
