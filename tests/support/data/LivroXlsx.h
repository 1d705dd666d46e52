#pragma once

#include <QByteArray>
#include <QString>

// Writes a bare .xlsx of one sheet whose sheetData holds those <row>
// elements (and a sharedStrings.xml with those <si> items when given): the
// damaged and oversized spreadsheets the readers must refuse.
bool EscreverLivroXlsx(const QString &caminho, const QByteArray &linhas, const QByteArray &textos = {});
