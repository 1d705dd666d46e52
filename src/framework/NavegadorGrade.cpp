/*
 * Drives a row of navigator buttons over a plain table view. The private delegate becomes the
 * view's item delegate so it can see editors open and close. Every editor change, row insert or
 * removal, model reset and current-cell change calls updateButtons, which enables the move and
 * delete buttons only while no cell is being edited, and Post and Cancel only while one is. Clicks
 * go through trigger, which checks the same enabled state before acting.
 */
#include "framework/NavegadorGrade.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

// The view's delegate, which knows the editor open at the moment.
class NavegadorGrade::Delegado : public QStyledItemDelegate
{
public:
    // The callback is run on every editor open and close so the navigator can refresh its buttons.
    Delegado(std::function<void()> aoMudar, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_aoMudar(std::move(aoMudar))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The editor is kept in a guarded pointer, so a deleted editor reads as null.
        m_editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_aoMudar();
        return m_editor;
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // Cleared only when the closing editor is the tracked one, so a stale close cannot drop a
        // newer editor.
        if (editor == m_editor)
            m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
        m_aoMudar();
    }

    QWidget *editor() const { return m_editor; }

    // Ends the editing, keeping its text or not.
    void Terminar(bool guardar)
    {
        // Copied first because closeEditor leads the view to destroy the editor, and destroyEditor
        // then clears m_editor.
        QWidget *editor = m_editor;
        if (!editor)
            return;
        if (guardar)
            Q_EMIT commitData(editor);
        // NoHint closes the editor without moving to another cell.
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    std::function<void()> m_aoMudar;
    mutable QPointer<QWidget> m_editor;
};

NavegadorGrade::NavegadorGrade(QTableView *grade, QWidget *parent)
    : QWidget(parent)
    , m_grade(grade)
{
    m_delegado = new Delegado([this] { updateButtons(); }, this);
    // Replaces whatever delegate the view had, so its default editors are used for every column.
    grade->setItemDelegate(m_delegado);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (Button which : botoes()) {
        QPushButton *b = DataNavigator::createButton(which, this);
        connect(b, &QPushButton::clicked, this, [this, which] { trigger(which); });
        layout->addWidget(b);
        m_botoes.insert(which, b);
    }
    layout->addStretch();
    QAbstractItemModel *modelo = grade->model();
    // Both signals share one signature, so a single loop connects them; modelReset has a different
    // one and is connected separately.
    for (auto sinal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(modelo, sinal, this, &NavegadorGrade::updateButtons);
    connect(modelo, &QAbstractItemModel::modelReset, this, &NavegadorGrade::updateButtons);
    connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, this, &NavegadorGrade::updateButtons);
    updateButtons();
}

QList<NavegadorGrade::Button> NavegadorGrade::botoes()
{
    return { Button::First, Button::Prior, Button::Next, Button::Last, Button::Delete, Button::Post, Button::Cancel };
}

bool NavegadorGrade::editando() const
{
    return m_delegado->editor() != nullptr;
}

void NavegadorGrade::updateButtons()
{
    const int linhas = m_grade->model()->rowCount();
    // No current cell counts as row -1.
    const int atual = m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : -1;
    const bool editando = this->editando();
    // For 3 rows with row 2 current, Next and Last are off and First, Prior and Delete are on.
    // With no rows, -1 < -1 is false, so every move is off.
    const QHash<Button, bool> habilitados
        = { { Button::First, !editando && atual > 0 }, { Button::Prior, !editando && atual > 0 },
              { Button::Next, !editando && atual < linhas - 1 }, { Button::Last, !editando && atual < linhas - 1 },
              { Button::Delete, !editando && atual >= 0 }, { Button::Post, editando }, { Button::Cancel, editando } };
    for (auto it = habilitados.cbegin(); it != habilitados.cend(); ++it)
        m_botoes.value(it.key())->setEnabled(it.value());
}

bool NavegadorGrade::trigger(Button which)
{
    QPushButton *b = m_botoes.value(which);
    // Called from code, a disabled button is refused just as a click would be.
    if (!b || !b->isEnabled())
        return false;
    const int atual = m_grade->currentIndex().row();
    switch (which) {
    case Button::First:
        Mover(0);
        break;
    case Button::Prior:
        Mover(atual - 1);
        break;
    case Button::Next:
        Mover(atual + 1);
        break;
    case Button::Last:
        Mover(m_grade->model()->rowCount() - 1);
        break;
    case Button::Delete:
        m_grade->model()->removeRow(atual);
        // The row below moves up into the removed row's place. Removing the last of 3 rows (index
        // 2) moves to min(2, 1) = 1; removing the only row gives -1 and nothing moves.
        Mover(qMin(atual, m_grade->model()->rowCount() - 1));
        break;
    case Button::Post:
        m_delegado->Terminar(true);
        break;
    case Button::Cancel:
        m_delegado->Terminar(false);
        break;
    default:
        return false;
    }
    updateButtons();
    return true;
}

void NavegadorGrade::Mover(int linha)
{
    // The current column is kept; with no current cell, column 0 is used.
    const int coluna = qMax(m_grade->currentIndex().column(), 0);
    const QModelIndex destino = m_grade->model()->index(linha, coluna);
    // An index outside the model is ignored, so the current cell stays where it was.
    if (destino.isValid())
        m_grade->setCurrentIndex(destino);
}
