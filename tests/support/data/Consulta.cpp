#include "support/data/Consulta.h"

#include "data/Connection.h"

namespace Consulta {

QVariant Valor(Connection &banco, const QString &sql, const QVector<QVariant> &valores)
{
    bool ok = false;
    const QVector<QVariant> linha = banco.selectRow(sql, valores, &ok);
    return ok ? linha.value(0) : QVariant(QStringLiteral("<erro>"));
}

int Contar(Connection &banco, const QString &tabela, const QString &condicao)
{
    return Valor(banco, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, condicao)).toInt();
}

} // namespace Consulta
