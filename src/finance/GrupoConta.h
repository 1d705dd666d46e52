#pragma once

#include <QString>

// The group of a chart-of-accounts row from its classification: the first
// character of the classification compared, as a whole text and
// case-sensitively, with the group codes of the settings. Every code is
// compared in the order assets, liabilities, revenue, expenses, and the
// last one that matches decides; a code of two or more characters never
// matches a single character. Null (an empty QString) when none matches.
struct CodigosGrupo
{
    QString ativo;
    QString passivo;
    QString receitas;
    QString despesas;
};

QString GrupoDaClassificacao(const QString &classificacao, const CodigosGrupo &codigos);
