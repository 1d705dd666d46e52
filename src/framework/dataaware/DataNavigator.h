#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class DataSource;
class QPushButton;
class QTableView;

// A row of buttons that browse and edit a DataSource's dataset: "Primeiro",
// "Anterior", "Próximo", "Último", "Adicionar" (appends), "Modificar",
// "Confirmar" (the controls write their text, then the dataset posts),
// "Cancelar", "Apagar" and "Atualizar" (named btnPrimeiro, btnAnterior, ...).
//
// While browsing an open dataset the moving buttons are enabled where there
// is a row to go to (none back from the first row, none on from the last), Adicionar and Atualizar always, Modificar
// and Apagar when there is a current row; Confirmar and Cancelar only while editing or inserting, when all the others
// are disabled.
//
// A window takes part through a check that runs before a button's action and
// may stop it (a confirmation, a pending-changes guard), and through its own
// action, which replaces the standard one (a delete the window does itself).
// acted is sent after a button's action ran.
//
// Over the rows of a table view whose model is not a dataset (an import
// table held in memory) the same buttons show "Primeiro", "Anterior",
// "Próximo" and "Último", which move the current row, "Apagar", which
// removes it from the model, "Confirmar", which keeps, and "Cancelar", which
// drops the text of the cell being typed into; all but Confirmar and
// Cancelar are disabled while a cell is being typed into, and after them
// the focus goes back to the view.
//
// When the button that has the focus is disabled (an edit ended by
// "Confirmar" or "Cancelar"), the focus goes where the window says (its
// grid or first field); when that cannot take it, to "Modificar" or another
// browsing button, never to "Apagar", so Enter pressed again deletes nothing.
class DataNavigator : public QWidget
{
    Q_OBJECT
public:
    enum class Button { First, Prior, Next, Last, Insert, Edit, Post, Cancel, Delete, Refresh };
    Q_ENUM(Button)
    using Check = std::function<bool()>;
    using Action = std::function<void()>;
    using FocusTarget = std::function<QWidget *()>;

    explicit DataNavigator(QWidget *parent = nullptr);
    explicit DataNavigator(DataSource *source, QWidget *parent = nullptr);
    // Over a table view (see above): the view must have its model; the
    // navigator gives the view the item delegate that tells it of the cell
    // being typed into.
    explicit DataNavigator(QTableView *view, QWidget *parent = nullptr);

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source);

    static QList<Button> allButtons();
    // The buttons over a table view, in their order.
    static QList<Button> viewButtons();
    // The buttons shown, in their usual order (all by default).
    void setVisibleButtons(const QList<Button> &buttons);
    QPushButton *button(Button which) const { return m_buttons.value(which); }

    // These buttons stay enabled while a row is being edited or inserted, so
    // that the window's check can refuse them with a message of its own.
    void setGuardedWhileEditing(const QList<Button> &buttons);

    // Runs before the button's action; returning false stops it.
    void setBeforeAction(Button which, Check check);
    // Replaces the button's standard action (an empty function restores it).
    void setAction(Button which, Action action);

    // What a click does: the check, then the action; false when the button
    // is disabled or the check stopped it.
    bool trigger(Button which);
    // Brings the buttons' enabled states up to date.
    void updateButtons();
    // Where the focus goes when the focused button is disabled (see above).
    void setFocusAfterEdit(FocusTarget target) { m_focusTarget = std::move(target); }
    // Over a table view: whether a cell is being typed into.
    bool editingCell() const;

Q_SIGNALS:
    void acted(DataNavigator::Button which);

private:
    class CellDelegate;

    // A button with the caption, object name and icon of which.
    static QPushButton *createButton(Button which, QWidget *parent);

    QHash<Button, bool> sourceStates() const;
    void standardAction(Button which);
    QHash<Button, bool> viewStates() const;
    void viewAction(Button which);
    void moveToRow(int row);
    // The focused button is about to be disabled: the focus leaves it.
    void moveFocusAway(const QHash<Button, bool> &enabled);

    DataSource *m_source = nullptr;
    QTableView *m_view = nullptr;
    CellDelegate *m_cells = nullptr;
    QHash<Button, QPushButton *> m_buttons;
    QHash<Button, Check> m_checks;
    QHash<Button, Action> m_actions;
    QList<Button> m_guarded;
    FocusTarget m_focusTarget;
};

inline size_t qHash(DataNavigator::Button button, size_t seed = 0)
{
    return ::qHash(int(button), seed);
}
