#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

class TabelaImportacao;

// The import table of "Importar Clientes Potenciais" as the window's grid
// shows and edits it: a column a field, headed by the field's caption (its
// name as the heading's tip); a value typed is cut to its field's width. A
// row's colour follows its TX_IMPORTACAO, the same on every row of a status
// (Situacoes(), which the window's legend lists); a row not imported yet is
// white with the grid's own alternate colour.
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

    struct Situacao
    {
        QString texto; // as TX_IMPORTACAO holds it; empty: not imported yet
        QString legenda;
        QColor cor;
    };
    // The statuses step 3 leaves in the grid, with their colours, in the
    // order the legend shows them.
    static const QList<Situacao> &Situacoes();
    // The colour of a row of the status given; invalid for the grid's own.
    static QColor Cor(const QString &situacao, int linha);

private:
    TabelaImportacao &m_tabela;
    int m_colunaSituacao;
};
