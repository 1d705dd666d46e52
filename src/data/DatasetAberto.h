#pragma once

class Dataset;

// Opens a dataset for the length of a scope when it was closed, and closes
// it at the end only if it opened it: a window that reads a shared dataset
// leaves it as it found it.
class DatasetAberto
{
public:
    explicit DatasetAberto(Dataset &dataset);
    ~DatasetAberto();
    DatasetAberto(const DatasetAberto &) = delete;
    DatasetAberto &operator=(const DatasetAberto &) = delete;

    // False when the dataset could not be opened.
    bool aberto() const;
    Dataset &operator*() const { return m_dataset; }
    Dataset *operator->() const { return &m_dataset; }

private:
    Dataset &m_dataset;
    bool m_abriu = false;
};
