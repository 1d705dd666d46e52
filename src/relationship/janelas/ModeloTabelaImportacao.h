#pragma once

#include <QAbstractTableModel>
#include <QColor>

class TabelaImportacao;

// The import table of "Importar Clientes Potenciais" as the window's grid
// shows and edits it: a column a field, headed by the field's name; a value
// typed is cut to its field's width. A row's colours follow its
// TX_IMPORTACAO: "Novo" aqua on every row, "Modificado" (and "Atualizado",
// the prospects step 3 changed) aqua with yellow on the alternate rows,
// "Inconsistente" aqua with red, anything else white with the grid's own
// alternate colour.
class ModeloTabelaImportacao : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloTabelaImportacao(TabelaImportacao &tabela, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    // The table was changed behind the model (read, tidied, imported).
    void Recarregar();
    // Values changed behind the model, the rows staying the same (the
    // statuses step 3 writes as it goes).
    void Repintar();

    // The colour of a row of the status given; invalid for the grid's own.
    static QColor Cor(const QString &situacao, int linha);

private:
    TabelaImportacao &m_tabela;
    int m_colunaSituacao;
};
