/*
 * A row of ten push buttons that move through, edit, save and refresh the rows of a DataSource.
 * Their enabled states are recomputed from the source, or from the view when one is set, each time
 * the source's state or record changes. A click goes through trigger(): an enabled check, an
 * optional Check that can veto, then a custom Action or the standard dataset call, a new round of
 * states, and the acted signal. Before a focused button is disabled, the focus is moved to a
 * target the window supplies, or else to another usable button.
 */
#include "framework/dataaware/DataNavigator.h"

#include "framework/Icones.h"
#include "framework/dataaware/DataSource.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace {

struct ButtonText
{
    const char *caption;
    const char *name;
    const char *icon;
};

// Gives each button its caption, object name and icon theme name; any other value gets empty
// strings.
ButtonText textOf(DataNavigator::Button which)
{
    using B = DataNavigator::Button;
    switch (which) {
    case B::First:
        return { "Primeiro", "btnPrimeiro", "go-first" };
    case B::Prior:
        return { "Anterior", "btnAnterior", "go-previous" };
    case B::Next:
        return { "Próximo", "btnProximo", "go-next" };
    case B::Last:
        return { "Último", "btnUltimo", "go-last" };
    case B::Insert:
        return { "Adicionar", "btnAdicionar", "list-add" };
    case B::Edit:
        return { "Modificar", "btnModificar", "accessories-text-editor" };
    case B::Post:
        return { "Confirmar", "btnConfirmar", "emblem-default" };
    case B::Cancel:
        return { "Cancelar", "btnCancelar", "edit-undo" };
    case B::Delete:
        return { "Apagar", "btnApagar", "edit-delete" };
    case B::Refresh:
        return { "Atualizar", "btnAtualizar", "view-refresh" };
    }
    return { "", "", "" };
}

} // namespace

DataNavigator::DataNavigator(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (Button which : allButtons()) {
        QPushButton *b = createButton(which, this);
        connect(b, &QPushButton::clicked, this, [this, which] { trigger(which); });
        layout->addWidget(b);
        // m_buttons gets one entry for each value of allButtons(), so the lookups by Button below
        // find a widget.
        m_buttons.insert(which, b);
    }
    updateButtons();
}

QPushButton *DataNavigator::createButton(Button which, QWidget *parent)
{
    const ButtonText text = textOf(which);
    auto *b = new QPushButton(QString::fromUtf8(text.caption), parent);
    b->setObjectName(QString::fromLatin1(text.name));
    b->setIcon(Icones::Icone(QString::fromLatin1(text.icon)));
    // Never a dialog's default button: an Enter a field does not use must
    // not move, add or delete anything.
    b->setAutoDefault(false);
    return b;
}

DataNavigator::DataNavigator(DataSource *source, QWidget *parent)
    : DataNavigator(parent)
{
    setDataSource(source);
}

QList<DataNavigator::Button> DataNavigator::allButtons()
{
    return { Button::First, Button::Prior, Button::Next, Button::Last, Button::Insert, Button::Edit, Button::Post,
        Button::Cancel, Button::Delete, Button::Refresh };
}

void DataNavigator::setDataSource(DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &DataSource::stateChanged, this, &DataNavigator::updateButtons);
        connect(source, &DataSource::recordChanged, this, &DataNavigator::updateButtons);
        // The pointer is cleared when the source is destroyed, so updateButtons never reads a
        // deleted source.
        connect(source, &QObject::destroyed, this, [this] {
            m_source = nullptr;
            updateButtons();
        });
    }
    updateButtons();
}

void DataNavigator::setVisibleButtons(const QList<Button> &buttons)
{
    // Buttons missing from the list are only hidden. trigger() checks whether a button is enabled,
    // not whether it is visible.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setVisible(buttons.contains(it.key()));
}

void DataNavigator::setGuardedWhileEditing(const QList<Button> &buttons)
{
    m_guarded = buttons;
    updateButtons();
}

void DataNavigator::setBeforeAction(Button which, Check check)
{
    // A new check replaces any earlier one for the same button.
    m_checks.insert(which, std::move(check));
}

void DataNavigator::setAction(Button which, Action action)
{
    m_actions.insert(which, std::move(action));
}

void DataNavigator::updateButtons()
{
    const QHash<Button, bool> states = m_view ? viewStates() : sourceStates();
    // The focus is moved before the buttons change, so it lands where this class chooses rather
    // than wherever Qt sends it when the focused widget is disabled.
    moveFocusAway(states);
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        m_buttons.value(it.key())->setEnabled(it.value());
}

QHash<DataNavigator::Button, bool> DataNavigator::sourceStates() const
{
    const bool active = m_source && m_source->isActive();
    const bool editing = active && m_source->isEditing();
    const bool browsing = active && !editing;
    const Dataset *d = active ? m_source->dataset() : nullptr;
    const int count = d ? d->rowsKnown() : 0;
    const int at = d ? d->recNo() : 0;
    // By position: the dataset sets bof and eof only after telling of a move.
    const bool back = browsing && at > 1;
    // Example: at row 1 of 5, First and Prior are off and Next and Last are on; when the count is
    // not yet known, Next and Last stay on even at the last row read.
    const bool forward = browsing && (at < count || !d->countKnown());
    const QHash<Button, bool> enabled {
        { Button::First, back },
        { Button::Prior, back },
        { Button::Next, forward },
        { Button::Last, forward },
        { Button::Insert, browsing },
        { Button::Edit, browsing && count > 0 },
        { Button::Post, editing },
        { Button::Cancel, editing },
        { Button::Delete, browsing && count > 0 },
        { Button::Refresh, browsing },
    };
    QHash<Button, bool> states;
    for (auto it = enabled.cbegin(); it != enabled.cend(); ++it)
        states.insert(it.key(), it.value() || (editing && m_guarded.contains(it.key())));
    return states;
}

void DataNavigator::moveFocusAway(const QHash<Button, bool> &enabled)
{
    QWidget *focused = QApplication::focusWidget();
    const Button *which = nullptr;
    // Nothing is done unless the focus is on one of these buttons and that button is about to be
    // disabled.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend() && !which; ++it) {
        if (it.value() == focused && !enabled.value(it.key()))
            which = &it.key();
    }
    if (!which)
        return;
    QWidget *target = m_focusTarget ? m_focusTarget() : nullptr;
    if (target && target->isVisible() && target->isEnabled() && target->focusPolicy() != Qt::NoFocus) {
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Without a usable target, the focus goes to the first button in this order that is enabled
    // and visible, and as a last resort to the navigator itself.
    for (Button safe : { Button::Edit, Button::Insert, Button::First, Button::Next, Button::Refresh }) {
        QPushButton *b = m_buttons.value(safe);
        if (enabled.value(safe) && b->isVisibleTo(this)) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

bool DataNavigator::trigger(Button which)
{
    QPushButton *b = m_buttons.value(which);
    // A disabled button, or a navigator with neither source nor view, runs nothing and returns
    // false.
    if (!b || !b->isEnabled() || (!m_source && !m_view))
        return false;
    const Check check = m_checks.value(which);
    if (check && !check())
        return false;
    // This records whether the focus was on a navigator button before the action ran; the Insert
    // focus repair below applies only then.
    const bool pressed
        = std::find(m_buttons.cbegin(), m_buttons.cend(), QApplication::focusWidget()) != m_buttons.cend();
    const Action action = m_actions.value(which);
    if (action)
        action();
    else
        standardAction(which);
    // The states are recomputed after the action even if it emitted no signal, so the buttons
    // match what it did.
    updateButtons();
    // A row added under a record that had to be saved first: the window's
    // controls were disabled and enabled again on the way, and the focus
    // fell off. It goes where the window says.
    if (pressed && which == Button::Insert && !QApplication::focusWidget() && m_focusTarget && m_source
        && m_source->isEditing()) {
        QWidget *target = m_focusTarget();
        if (target && target->isEnabled() && target->isVisible())
            target->setFocus(Qt::OtherFocusReason);
    }
    Q_EMIT acted(which);
    return true;
}

void DataNavigator::standardAction(Button which)
{
    // Post and Cancel go through the DataSource, so the bound controls take part; every other
    // button calls the dataset directly, and Insert appends a row at the end.
    if (m_view) {
        viewAction(which);
        return;
    }
    if (!m_source || !m_source->isActive())
        return;
    Dataset *d = m_source->dataset();
    switch (which) {
    case Button::First:
        d->first();
        break;
    case Button::Prior:
        d->prior();
        break;
    case Button::Next:
        d->next();
        break;
    case Button::Last:
        d->last();
        break;
    case Button::Insert:
        d->append();
        break;
    case Button::Edit:
        d->edit();
        break;
    case Button::Post:
        m_source->post();
        break;
    case Button::Cancel:
        m_source->cancel();
        break;
    case Button::Delete:
        d->remove();
        break;
    case Button::Refresh:
        d->refresh();
        break;
    }
}
