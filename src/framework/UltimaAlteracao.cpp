#include "framework/UltimaAlteracao.h"

#include "data/Dataset.h"
#include "data/Field.h"

QString TextoUltimaAlteracao(const Dataset &linha, Dataset &usuarios, int corte)
{
    Field atualizacao = const_cast<Dataset &>(linha).field(QStringLiteral("DT_ATUALIZACAO"));
    const QString quando = atualizacao.asString();
    if (!usuarios.isActive() || !usuarios.locate(QStringLiteral("ID_USUARIO"), linha.value(QStringLiteral("ID_USUARIO"))))
        return quando;
    QString nome = usuarios.value(QStringLiteral("TX_NOME")).toString();
    if (corte > 0)
        nome = nome.left(corte).trimmed();
    return nome + QStringLiteral(" - ") + quando;
}
