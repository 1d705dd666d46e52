#pragma once

#include <QString>

class Dataset;

// An Excel workbook (.xlsx) of the rows of a dataset, on one sheet: a bold
// heading row with the column names, texts as text cells (postal codes and
// CNPJs keep their leading zeros), numbers as numbers, dates as dates
// ("dd/mm/yyyy"), each column as wide as its longest content.
class PlanilhaExportacao
{
public:
    // False, with the reason in erro, when the file cannot be written.
    static bool Gravar(const Dataset &dados, const QString &arquivo, const QString &folha, QString *erro = nullptr);
};
