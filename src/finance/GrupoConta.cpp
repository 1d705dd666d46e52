/*
 * Maps a classification's first character to a group letter (A, P, R or D) by testing every
 * settings code in turn; the loop never breaks, so the last match wins.
 */
#include "finance/GrupoConta.h"

QString GrupoDaClassificacao(const QString &classificacao, const CodigosGrupo &codigos)
{
    const QString primeiro = classificacao.left(1);
    const std::pair<const QString *, QString> grupos[] = {
        { &codigos.ativo, QStringLiteral("A") },
        { &codigos.passivo, QStringLiteral("P") },
        { &codigos.receitas, QStringLiteral("R") },
        { &codigos.despesas, QStringLiteral("D") },
    };
    QString grupo;
    for (const auto &[codigo, letra] : grupos)
        if (primeiro == *codigo)
            grupo = letra;
    return grupo;
}
