/*
 * Shows a TabelaImportacao as a flat, fully editable Qt table model and keeps no copy of the data.
 * Every read and edit goes straight to the table, and each row's background is worked out from its
 * TX_IMPORTACAO value and its parity. The window must call Recarregar after rows change behind the
 * model and Repintar after only values change, so that views refresh.
 */
#include "relationship/janelas/ModeloTabelaImportacao.h"

#include "relationship/TabelaImportacao.h"

// The status column index is looked up once from the static field list.
ModeloTabelaImportacao::ModeloTabelaImportacao(TabelaImportacao &tabela, QObject *parent)
    : QAbstractTableModel(parent), m_tabela(tabela),
      m_colunaSituacao(TabelaImportacao::Indice(QStringLiteral("TX_IMPORTACAO")))
{
}

int ModeloTabelaImportacao::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : m_tabela.linhas();
}

int ModeloTabelaImportacao::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TabelaImportacao::colunas();
}

QColor ModeloTabelaImportacao::Cor(const QString &situacao, int linha)
{
    // Odd rows are the alternate ones; an "Inconsistente" row 0 is cyan and row 1 red.
    const bool alternada = linha % 2 == 1;
    if (situacao == QLatin1String("Novo"))
        return QColor(Qt::cyan);
    if (situacao == QLatin1String("Modificado") || situacao == QLatin1String("Atualizado"))
        return alternada ? QColor(Qt::yellow) : QColor(Qt::cyan);
    if (situacao == QLatin1String("Inconsistente"))
        return alternada ? QColor(Qt::red) : QColor(Qt::cyan);
    // The invalid colour on odd rows leaves the grid's own alternate colour.
    return alternada ? QColor() : QColor(Qt::white);
}

QVariant ModeloTabelaImportacao::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return m_tabela.valor(index.row(), index.column());
    case Qt::BackgroundRole: {
        // The colour comes from the row's status cell, not from the cell shown, so a whole row
        // shares one colour.
        const QColor cor = Cor(m_tabela.valor(index.row(), m_colunaSituacao), index.row());
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    // Black text stays readable over the cyan, yellow and red backgrounds.
    case Qt::ForegroundRole: return QColor(Qt::black);
    default: return {};
    }
}

bool ModeloTabelaImportacao::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    m_tabela.definir(index.row(), index.column(), value.toString());
    // A new status colours the whole row.
    if (index.column() == m_colunaSituacao)
        Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    else
        Q_EMIT dataChanged(index, index);
    return true;
}

QVariant ModeloTabelaImportacao::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < columnCount() ? TabelaImportacao::Campos()[section].nome : QVariant();
}

Qt::ItemFlags ModeloTabelaImportacao::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ModeloTabelaImportacao::removeRows(int row, int count, const QModelIndex &parent)
{
    // Refuses ranges past the end; with 4 rows, row 3 with count 2 fails.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_tabela.linhas())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // Removing at the same index count times works because each removal shifts the later rows up.
    for (int i = 0; i < count; ++i)
        m_tabela.remover(row);
    endRemoveRows();
    return true;
}

void ModeloTabelaImportacao::Recarregar()
{
    // Nothing goes between begin and end: the views simply reread everything from the table.
    beginResetModel();
    endResetModel();
}

void ModeloTabelaImportacao::Repintar()
{
    // Skipped on an empty table, where index(-1, …) would be invalid.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
