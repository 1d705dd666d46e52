#pragma once

#include <QString>

class Dataset;

// Gives a shared dataset other SQL for as long as this object lives (a
// window that selects the data modules' rows its own way), and puts the
// earlier SQL back at the end: a pending edit is cancelled, and the dataset
// is open again afterwards only if it was open before.
class SqlTrocada
{
public:
    // The dataset is opened with the new SQL when it was open before.
    SqlTrocada(Dataset &dataset, const QString &sql);
    ~SqlTrocada();
    SqlTrocada(const SqlTrocada &) = delete;
    SqlTrocada &operator=(const SqlTrocada &) = delete;

private:
    Dataset &m_dataset;
    QString m_sqlAnterior;
    bool m_estavaAberto;
};
