/*
 * Builds the last-change text by looking up the row's ID_USUARIO in the users' dataset and joining
 * that user's TX_NOME to the row's DT_ATUALIZACAO.
 */
#include "framework/UltimaAlteracao.h"

#include "data/Dataset.h"
#include "data/Field.h"

QString TextoUltimaAlteracao(Dataset &linha, Dataset &usuarios, int corte)
{
    const QString quando = linha.field(QStringLiteral("DT_ATUALIZACAO")).asString();
    if (!usuarios.isActive()
        || !usuarios.locate(QStringLiteral("ID_USUARIO"), linha.value(QStringLiteral("ID_USUARIO"))))
        return quando;
    QString nome = usuarios.value(QStringLiteral("TX_NOME")).toString();
    // Trimmed after cutting, so a name cut just after a space loses the trailing blank.
    if (corte > 0)
        nome = nome.left(corte).trimmed();
    return nome + QStringLiteral(" - ") + quando;
}
