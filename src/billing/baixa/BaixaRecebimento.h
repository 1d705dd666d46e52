#pragma once

#include "billing/baixa/CalculoBaixa.h"
#include "billing/baixa/ReciboBaixa.h"
#include "data/Money.h"
#include "finance/TravaRecebimento.h"

#include <QMetaObject>

#include <QString>

#include <memory>
#include <optional>

class Dataset;
class SqlTrocada;
class TdtmFiscaloria;
class UnidadeTrabalho;

// The settlement of one receivable: the current row of the finance module's
// tblRecebimentos, in editing, as the settlement window shows it. Holds the
// figures the window recomputes while the clerk types, the rights that open
// its fields, and the confirmation: the checks, the row saved with its
// receipt number in one post, the receipt written to the cash account's
// receipt printer. Prompts go through the prompter service, so the whole
// settlement runs without a window.
class BaixaRecebimento
{
public:
    explicit BaixaRecebimento(TdtmFiscaloria &fiscaloria);
    ~BaixaRecebimento();
    BaixaRecebimento(const BaixaRecebimento &) = delete;
    BaixaRecebimento &operator=(const BaixaRecebimento &) = delete;

    Dataset &Recebimentos() const;

    // Puts tblRecebimentos on the receivable with this key and into
    // editing, reading that row alone by its key: the list holds just it
    // until this settlement ends, when its own statement comes back (and it
    // is open again only if it was before). False when there is no such
    // receivable.
    bool Posicionar(int idRecebimento);
    // An open receivable about to be paid: today's date, the discount, fine
    // and interest of today (the current values of the receivables list) and
    // the amount due with them and the slip fee. A receivable with a
    // settlement date is left as it is.
    void PrepararBaixa();

    bool TemDataRecebimento() const;
    // "OND.01.01.29": the settlement date and the charges may be changed.
    bool PodeAlterarEncargos() const;
    // "OND.01.01.20.01", or an empty receiving account: an agreement's
    // entry has none, and a clerk without the right must still settle it.
    bool ContaRecebimentoEditavel() const;

    // The amount due while the clerk types the fine, interest and discount
    // (texts as typed); only a receivable with a settlement date.
    void RecalcularDevido(const QString &multa, const QString &juros, const QString &desconto);
    // What is paid in cash, the change is given on: the amounts of the
    // settings' cash-desk form (ID_FORMARECEBIMENTO_CAIXA); the whole amount
    // due when the settings name none.
    Money ParteDinheiro() const;
    // The first amount starts as the whole amount due.
    void IniciarPrimeiroValor();
    // After the first amount: the second takes what is left; after the
    // second: the third.
    void DividirAposPrimeiro();
    void DividirAposSegundo();
    // Asks "Número de Dias" and takes that part of a 30-day month of the
    // document value. False (nothing changed) when the box was cancelled or
    // the answer is not a number of days.
    bool CalculoProporcional();

    enum class Resultado { Recusada, Falhou, Baixada, JaAlterada };
    // The confirmation: checks (a refusal is shown and kept in recusa()),
    // the row saved (with the receipt number when a receipt is printed),
    // then the receipt. Falhou when the database refused the row: it stays
    // in editing. JaAlterada when the receivable is no longer open with the
    // values shown (settled or closed by agreement elsewhere meanwhile): the
    // clerk was told, nothing was written and the edit was cancelled.
    Resultado Confirmar();
    const std::optional<CalculoBaixa::Recusa> &recusa() const { return m_recusa; }

    // Where the receipt goes: the cash account of the receiving account,
    // or the workstation's receipt printer when that account names none.
    struct Impressora
    {
        QString destino;
        int avanco = 0;
        bool cortar = false;
    };
    Impressora ImpressoraRecibo() const;
    // The receipt of the current row.
    DadosRecibo Recibo(const QString &numero) const;
    // Writes the receipt (and a second copy when asked); false, after the
    // message, when it could not be written.
    bool ImprimirRecibo(const QString &numero);

    Money Valor(const QString &campo) const;

private:
    bool DeveImprimirRecibo() const;
    bool Gravar(UnidadeTrabalho &unidade, bool comRecibo);

    TdtmFiscaloria &m_fiscaloria;
    std::optional<CalculoBaixa::Recusa> m_recusa;
    // The receivable as the window showed it when its edit began: the
    // confirmation writes only while the row still holds it.
    TravaRecebimento::Mostrado m_mostrado;
    QMetaObject::Connection m_aoEditar;
    std::unique_ptr<SqlTrocada> m_porChave;
};
