/*
 * Sets the negotiate mark on debts. Alternar flips the current debt of the listing and MarcarTodos
 * marks every listed one. Both hand the keys to Marcar, which reopens the receivables dataset on
 * one key at a time, edits, posts and collects the keys it could not write. Afterwards Reabrir
 * refreshes the listing and goes back to the row that was current. Both datasets belong to the
 * fiscaloria module held by reference.
 */
#include "billing/cobranca/MarcacaoDebitos.h"

#include "data/Dataset.h"
#include "data/SqlTrocada.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"

namespace {

const QString Chave = QStringLiteral("ID_RECEBIMENTO");
const QString Marca = QStringLiteral("TP_PRIORIDADE");

} // namespace

QString MarcacaoDebitos::MensagemNaoMarcados(int quantos)
{
    // One wording for a single debt, another carrying the count for more than one.
    return quantos == 1 ? QStringLiteral("1 débito não pôde ser marcado: ele foi alterado ou removido por outro "
                                         "usuário. Selecione os clientes novamente.")
                        : QStringLiteral("%1 débitos não puderam ser marcados: eles foram alterados ou removidos "
                                         "por outro usuário. Selecione os clientes novamente.")
                              .arg(quantos);
}

bool MarcacaoDebitos::Alternar()
{
    Dataset &debitos = *m_fiscaloria.tblClientesRecebimentos;
    if (!debitos.isActive() || debitos.isEmpty())
        return false;
    const QVariant chave = debitos.value(Chave);
    // Only an exact S flips to N; N, empty or any other value becomes S.
    const QString valor
        = debitos.value(Marca).toString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    // Marcar returns the keys it failed on, so an empty list means the one debt was written.
    const bool marcado = Marcar({ chave.toInt() }, valor).isEmpty();
    Reabrir(chave);
    return marcado;
}

QList<int> MarcacaoDebitos::MarcarTodos()
{
    Dataset &debitos = *m_fiscaloria.tblClientesRecebimentos;
    if (!debitos.isActive())
        return {};
    // Every row is fetched first so the keys taken below cover the whole listing, not only what
    // was loaded.
    debitos.fetchAll();
    const QVariant atual = debitos.value(Chave);
    QList<int> chaves;
    const int coluna = debitos.fieldIndex(Chave);
    for (int i = 0; i < debitos.recordCount(); ++i)
        chaves << debitos.valueAt(i, coluna).toInt();
    const QList<int> falhas = Marcar(chaves, QStringLiteral("S"));
    Reabrir(atual);
    if (!falhas.isEmpty())
        Services::prompter().message(MessageType::Warning, MensagemNaoMarcados(int(falhas.size())));
    return falhas;
}

QList<int> MarcacaoDebitos::Marcar(const QList<int> &chaves, const QString &valor)
{
    Dataset &recebimentos = *m_fiscaloria.tblRecebimentos;
    // One open debt at a time, through the dataset that carries the rules.
    SqlTrocada troca(recebimentos,
        QStringLiteral("SELECT * FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = :ID_RECEBIMENTO "
                       "AND TP_RECEBIMENTO = 'R' AND TP_SITUACAO <> 'X' AND DT_RECEBIMENTO IS NULL"));
    QList<int> falhas;
    for (int chave : chaves) {
        // Closed before each new key so that open runs the query again with the new parameter.
        recebimentos.close();
        recebimentos.setParam(Chave, chave);
        const bool gravado = recebimentos.open() && !recebimentos.isEmpty() && recebimentos.edit()
            && recebimentos.setValue(Marca, valor) && recebimentos.post();
        if (!gravado) {
            // A failed edit or post is cancelled so the dataset is not left editing when it is
            // closed for the next key.
            if (recebimentos.isEditing())
                recebimentos.cancel();
            falhas << chave;
        }
    }
    recebimentos.close();
    return falhas;
}

void MarcacaoDebitos::Reabrir(const QVariant &chave)
{
    Dataset &debitos = *m_fiscaloria.tblClientesRecebimentos;
    // If the refresh fails the listing is left as it is; a null key, as from an empty listing,
    // skips the locate.
    if (!debitos.refresh())
        return;
    if (!chave.isNull())
        debitos.locate(Chave, chave);
}
