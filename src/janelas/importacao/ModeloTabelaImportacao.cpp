/*
 * Table model that shows a TabelaImportacao in a view: rows and cells come from the table, and the
 * columns and headers come from its static field list; every cell can be edited. Each row's
 * background follows the text in its TX_IMPORTACAO column, matched against a fixed list of
 * statuses. The model keeps a reference, so the table must outlive it, and changes made to the
 * table outside the model reach the view only through Recarregar or Repintar.
 */
#include "janelas/importacao/ModeloTabelaImportacao.h"

#include "relationship/importacao/ImportacaoPlanilhaPotenciais.h"
#include "relationship/importacao/TabelaImportacao.h"

ModeloTabelaImportacao::ModeloTabelaImportacao(TabelaImportacao &tabela, QObject *parent)
    : QAbstractTableModel(parent)
    , m_tabela(tabela)
    , m_colunaSituacao(TabelaImportacao::Indice(QStringLiteral("TX_IMPORTACAO")))
{
}

int ModeloTabelaImportacao::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no rows or columns.
    return parent.isValid() ? 0 : m_tabela.linhas();
}

int ModeloTabelaImportacao::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TabelaImportacao::colunas();
}

const QList<ModeloTabelaImportacao::Situacao> &ModeloTabelaImportacao::Situacoes()
{
    using I = ImportacaoPlanilhaPotenciais;
    // Built once, on the first call; the first entry has an empty texto, so Cor never matches it.
    static const QList<Situacao> situacoes = { { QString(), QStringLiteral("Aguardando"), QColor(Qt::white) },
        { I::Novo, I::Novo, QColor(Qt::cyan) }, { I::Atualizado, I::Atualizado, QColor(Qt::yellow) },
        { I::Inconsistente, I::Inconsistente, QColor(Qt::red) } };
    return situacoes;
}

QColor ModeloTabelaImportacao::Cor(const QString &situacao, int linha)
{
    // A row typed as changed by hand is told as one step 3 updated.
    const QString texto = situacao == QLatin1String("Modificado") ? ImportacaoPlanilhaPotenciais::Atualizado : situacao;
    for (const Situacao &s : Situacoes())
        if (!s.texto.isEmpty() && s.texto == texto)
            return s.cor;
    // An unmatched status gives odd rows an invalid colour, which lets the view paint its own, and
    // even rows white: row 0 is white, row 1 uses the view's default.
    return linha % 2 == 1 ? QColor() : QColor(Qt::white);
}

QVariant ModeloTabelaImportacao::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_tabela.valor(index.row(), index.column());
    case Qt::BackgroundRole: {
        const QColor cor = Cor(m_tabela.valor(index.row(), m_colunaSituacao), index.row());
        // An invalid colour goes back as an empty QVariant, which leaves the background to the
        // view.
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    case Qt::ForegroundRole:
        // The text stays black on every background, the coloured ones included.
        return QColor(Qt::black);
    default:
        return {};
    }
}

bool ModeloTabelaImportacao::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Every value is stored as a string, whatever type the editor gave.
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
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columnCount())
        return {};
    const TabelaImportacao::Campo &campo = TabelaImportacao::Campos()[section];
    switch (role) {
    case Qt::DisplayRole:
        return campo.titulo;
    case Qt::ToolTipRole:
        // Each column heading is the field's titulo.
        return campo.nome; // the heading the spreadsheet gives the column
    default:
        return {};
    }
}

Qt::ItemFlags ModeloTabelaImportacao::flags(const QModelIndex &index) const
{
    // Every cell is editable, the status column included.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ModeloTabelaImportacao::removeRows(int row, int count, const QModelIndex &parent)
{
    // With 5 rows, row 3 with count 2 removes rows 3 and 4, while count 3 is rejected because 3 +
    // 3 > 5.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_tabela.linhas())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // The same index is removed count times, since each removal moves the rows after it up by one.
    for (int i = 0; i < count; ++i)
        m_tabela.remover(row);
    endRemoveRows();
    return true;
}

void ModeloTabelaImportacao::Recarregar()
{
    // The empty reset pair makes the views read everything again after the table was reloaded
    // outside the model.
    beginResetModel();
    endResetModel();
}

void ModeloTabelaImportacao::Repintar()
{
    // Repaints every cell without a reset, so the selection stays; on an empty table nothing is
    // sent, since there would be no valid index to give.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
