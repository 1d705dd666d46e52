/*
 * Offers, under an editable combo, the rows of one table whose typed column starts with the text
 * the user types, and keeps the row picked from them as the field's choice. Each user edit of the
 * line runs Procurar, which queries through Sql and fills the completer's model with one item per
 * row, all its column values stored under consecutive roles. Activating an item, by click or
 * through EscolherOferecido, runs Ativar, which rebuilds the row as a map keyed by column name and
 * hands it to Escolher. Escolher only sets the text; textEdited fires for user edits alone, so
 * setting the text does not start a new search.
 */
#include "framework/EscolhaPorPrefixo.h"

#include "data/Dataset.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// The row's values are kept in the offered item, one role a column.
constexpr int PrimeiroPapel = Qt::UserRole + 1;

// With semCaixa the column is compared through the WIN_PTBR collation; otherwise the bare name is
// used, so the comparison follows the column's own collation.
QString Comparada(const QString &coluna, bool semCaixa)
{
    return semCaixa ? coluna + QStringLiteral(" COLLATE WIN_PTBR") : coluna;
}

} // namespace

// The combo is the parent, so this object is destroyed with the field it drives.
EscolhaPorPrefixo::EscolhaPorPrefixo(QComboBox *campo, Connection &conexao, const Consulta &consulta)
    : QObject(campo)
    , m_campo(campo)
    , m_conexao(conexao)
    , m_consulta(consulta)
    , m_oferta(new QStandardItemModel(this))
    , m_completar(new QCompleter(m_oferta, this))
{
    m_campo->clear();
    m_campo->setEditable(true);
    m_campo->setInsertPolicy(QComboBox::NoInsert);
    // Typing stops at the column's width, so a text too long to match anything is never sent.
    m_campo->lineEdit()->setMaxLength(consulta.largura);
    // The rows offered are the database's choice already: shown as they are.
    m_completar->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // The popup shows up to Limite rows without scrolling, which is as many as the query can
    // return.
    m_completar->setMaxVisibleItems(Limite);
    m_campo->setCompleter(m_completar);
    connect(m_campo->lineEdit(), &QLineEdit::textEdited, this, &EscolhaPorPrefixo::Procurar);
    connect(m_completar, qOverload<const QModelIndex &>(&QCompleter::activated), this, &EscolhaPorPrefixo::Ativar);
}

// The typed column's expression serves both the filter and the order. For example, table CLIENTE,
// columns ID and NOME, with semCaixa gives SELECT FIRST 20 ID, NOME FROM CLIENTE WHERE NOME
// COLLATE WIN_PTBR STARTING WITH :TEXTO ORDER BY NOME COLLATE WIN_PTBR.
QString EscolhaPorPrefixo::Sql(const Consulta &c)
{
    const QString coluna = Comparada(c.colunas.value(1), c.semCaixa);
    return QStringLiteral("SELECT FIRST %1 %2\nFROM %3\nWHERE %4 STARTING WITH :TEXTO\nORDER BY %4")
        .arg(QString::number(Limite), c.colunas.join(QStringLiteral(", ")), c.tabela, coluna);
}

int EscolhaPorPrefixo::Chave() const
{
    // The key is column 0 of the chosen row. An empty map gives an invalid value, whose toInt is
    // 0.
    return m_escolhida.value(m_consulta.colunas.value(0)).toInt();
}

void EscolhaPorPrefixo::Escolher(const QVariantMap &linha)
{
    m_escolhida = linha;
    m_campo->setEditText(linha.value(m_consulta.colunas.value(1)).toString());
}

QStringList EscolhaPorPrefixo::Oferecidos() const
{
    QStringList textos;
    for (int i = 0; i < m_oferta->rowCount(); ++i)
        textos << m_oferta->item(i)->text();
    return textos;
}

void EscolhaPorPrefixo::Procurar(const QString &texto)
{
    // Read before the choice is cleared, so escolhido is emitted only when a real choice is
    // dropped.
    const bool tinha = Chave() != 0;
    m_escolhida.clear();
    m_oferta->clear();
    // Blank or whitespace-only text runs no query and leaves the offer empty.
    if (!texto.trimmed().isEmpty()) {
        Dataset linhas(&m_conexao);
        linhas.setSql(Sql(m_consulta));
        linhas.setReadOnly(true);
        linhas.setParam(QStringLiteral("TEXTO"), texto);
        // If the query fails to open, nothing is offered and the popup is hidden below.
        if (linhas.open()) {
            linhas.fetchAll();
            for (int i = 0; i < linhas.recordCount(); ++i) {
                // The shown text is column 1, the typed column. Every column, the key included,
                // goes into its own role so Ativar can rebuild the row.
                auto *item = new QStandardItem(linhas.valueAt(i, 1).toString());
                for (int c = 0; c < m_consulta.colunas.size(); ++c)
                    item->setData(linhas.valueAt(i, c), PrimeiroPapel + c);
                m_oferta->appendRow(item);
            }
        }
    }
    if (m_oferta->rowCount() > 0)
        m_completar->complete();
    else
        m_completar->popup()->hide();
    if (tinha)
        Q_EMIT escolhido();
}

bool EscolhaPorPrefixo::EscolherOferecido(int linha)
{
    // A place outside the offered rows gives an invalid index, which Ativar ignores, so nothing
    // changes and false is returned.
    const QModelIndex oferecido = m_oferta->index(linha, 0);
    Ativar(oferecido);
    return oferecido.isValid();
}

void EscolhaPorPrefixo::Ativar(const QModelIndex &oferecido)
{
    if (!oferecido.isValid())
        return;
    QVariantMap escolhida;
    for (int c = 0; c < m_consulta.colunas.size(); ++c)
        escolhida.insert(m_consulta.colunas.at(c), oferecido.data(PrimeiroPapel + c));
    Escolher(escolhida);
    Q_EMIT escolhido();
}
