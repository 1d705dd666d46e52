/*
 * Builds twenty-six tool buttons, A to Z, each of which locates the first loaded row whose field
 * starts with its letter. The optional check runs before the move and can cancel it.
 */
#include "framework/dataaware/LetterBar.h"

#include "data/Dataset.h"
#include "framework/dataaware/DataSource.h"

#include <QHBoxLayout>
#include <QToolButton>

LetterBar::LetterBar(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QChar letter = QLatin1Char(c);
        auto *button = new QToolButton(this);
        button->setText(letter);
        button->setObjectName(QStringLiteral("btnLetra") + letter);
        button->setAutoRaise(false);
        // The buttons take no focus, so clicking one leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, letter] {
            // letterClicked is emitted whether or not a row was found, but not when the check
            // refuses.
            if (m_check && !m_check())
                return;
            goToLetter(letter);
            Q_EMIT letterClicked(letter);
        });
    }
}

LetterBar::LetterBar(DataSource *source, const QString &fieldName, QWidget *parent)
    : LetterBar(parent)
{
    m_source = source;
    m_fieldName = fieldName;
}

bool LetterBar::goToLetter(QChar letter)
{
    Dataset *ds = m_source ? m_source->dataset() : nullptr;
    // No move happens while the dataset is in edit, so a click cannot leave an edited row behind.
    if (!ds || !ds->isActive() || ds->isEditing())
        return false;
    return ds->locate(m_fieldName, QString(letter), LocateOptions { true, true });
}
