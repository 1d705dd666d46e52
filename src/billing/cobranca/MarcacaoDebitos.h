#pragma once

#include <QList>
#include <QString>

class Dataset;
class TdtmFiscaloria;

// The marks of the debts to negotiate (TP_PRIORIDADE 'S'/'N'). Each debt is
// changed through the receivables dataset, so the receivable rules run and
// the row gets the user and time stamps. The listing is read again after
// the change and stays on the debt that was current.
class MarcacaoDebitos
{
public:
    static QString MensagemNaoMarcados(int quantos);

    explicit MarcacaoDebitos(TdtmFiscaloria &fiscaloria)
        : m_fiscaloria(fiscaloria)
    {
    }

    // The current debt of the listing: 'S' becomes 'N', anything else 'S'.
    bool Alternar();
    // Every listed debt gets 'S'. The debts that could not be marked (taken
    // or removed meanwhile, refused by the database) are told in one
    // message; the keys of those are returned.
    QList<int> MarcarTodos();

private:
    // Gives the debts the mark; the keys of those it could not change.
    QList<int> Marcar(const QList<int> &chaves, const QString &valor);
    void Reabrir(const QVariant &chave);

    TdtmFiscaloria &m_fiscaloria;
};
