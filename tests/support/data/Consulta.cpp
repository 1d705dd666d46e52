/*
 * Small reading and writing helpers that tests use against a connection: Valor runs a query and
 * keeps the first column of one row, Contar builds a COUNT query on top of Valor, and Inserir
 * builds a parameterised INSERT from a map.
 */
#include "support/data/Consulta.h"

#include "data/Connection.h"

#include <QStringList>

namespace Consulta {

// value(0) gives an invalid QVariant instead of indexing past an empty row.
QVariant Valor(Connection &banco, const QString &sql, const QVector<QVariant> &valores)
{
    bool ok = false;
    const QVector<QVariant> linha = banco.selectRow(sql, valores, &ok);
    return ok ? linha.value(0) : QVariant(QStringLiteral("<erro>"));
}

int Contar(Connection &banco, const QString &tabela, const QString &condicao)
{
    // Table and condition are pasted as SQL text; the failure text "<erro>" converts to 0.
    return Valor(banco, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, condicao)).toInt();
}

bool Inserir(Connection &banco, const QString &tabela, const QVariantMap &valores)
{
    // One ? placeholder per map entry.
    const QStringList marcas(valores.size(), QStringLiteral("?"));
    // keys() and the begin-to-end values both follow QVariantMap's sorted key order, so each ?
    // lines up with its column.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabela, valores.keys().join(QLatin1String(", ")), marcas.join(QLatin1String(", ")));
    const bool ok = banco.execute(sql, QVector<QVariant>(valores.begin(), valores.end()));
    if (!ok)
        qWarning("Falha ao inserir em %s", qPrintable(tabela));
    return ok;
}

} // namespace Consulta
