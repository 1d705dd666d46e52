/*
 * Holds one fixed definition per search choice and reorders the client dataset by rewriting the
 * trailing ORDER BY of its SQL. The dataset is reopened only when it was open and the text
 * changed.
 */
#include "finance/ProcuraClientes.h"

#include "data/Dataset.h"
#include "system/OrdemNome.h"

#include <QRegularExpression>

namespace ProcuraClientes {

const Procura &Definicao(Escolha escolha)
{
    // Indexed by the enum's value, so these rows must stay in the order of Escolha.
    static const Procura definicoes[] = {
        { QStringLiteral("Nome"), QStringLiteral("TX_NOME"), QStringLiteral("TX_NOME"), false },
        { QStringLiteral("Fantasia"), QStringLiteral("TX_FANTASIA"), QStringLiteral("TX_FANTASIA"), true },
        { QStringLiteral("Código"), QStringLiteral("CD_CLIENTE"), QStringLiteral("CD_CLIENTE"), true },
        { QStringLiteral("CPF"), QStringLiteral("TX_NOME"), QStringLiteral("TX_CPF"), true },
        { QStringLiteral("CNPJ"), QStringLiteral("TX_NOME"), QStringLiteral("TX_CNPJ"), true },
    };
    return definicoes[int(escolha)];
}

bool Ordenar(Dataset &clientes, const QString &coluna, bool ficar)
{
    // Matches an ORDER BY followed by no parenthesis up to the end, so an ORDER BY inside a
    // subquery or call is left in place.
    static const QRegularExpression ordemAtual(
        QStringLiteral("\\s*ORDER\\s+BY\\s+[^()]*$"), QRegularExpression::CaseInsensitiveOption);
    QString sql = clientes.sql();
    sql.remove(ordemAtual);
    sql += QStringLiteral("\nORDER BY ") + OrdemNome(coluna);
    // Unchanged SQL on an open list needs no reread. A closed list still takes the new text and
    // stays closed.
    if (sql == clientes.sql() && clientes.isActive())
        return true;
    const bool aberto = clientes.isActive();
    // The client id is read before setSql and the reopen, so locate can return the cursor to the
    // same client.
    const QVariant atual = aberto && ficar ? clientes.value(QStringLiteral("ID_CLIENTE")) : QVariant();
    clientes.setSql(sql);
    if (!aberto)
        return true;
    if (!clientes.open())
        return false;
    if (!atual.isNull())
        clientes.locate(QStringLiteral("ID_CLIENTE"), atual);
    return true;
}

bool Aplicar(Dataset &clientes, Escolha escolha)
{
    const Procura &p = Definicao(escolha);
    // Going to the first row, there is no client to look for in the new order.
    if (!Ordenar(clientes, p.ordem, !p.primeiro))
        return false;
    if (p.primeiro && clientes.isActive())
        clientes.first();
    return true;
}

} // namespace ProcuraClientes
