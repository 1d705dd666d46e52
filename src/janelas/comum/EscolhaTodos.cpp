/*
 * Keeps a drop-down and its "all" check box exclusive of each other: the constructor fills the
 * drop-down and ticks the box, then watches both widgets' focus, while the activated and toggled
 * signals cover choices made with the mouse. Index 0 counts as no choice, so id and texto give 0
 * and an empty string there. With somenteAtivosComFoco set, the drop-down is refilled with only
 * the rows whose TP_SITUACAO is "A" on focus in, and refilled in full on focus out. Each refill
 * keeps the chosen key where it is still listed.
 */
#include "janelas/comum/EscolhaTodos.h"

#include "data/Dataset.h"
#include "framework/ListaCombo.h"
#include "relationship/atendimento/ConsultaAtendimento.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>

EscolhaTodos::EscolhaTodos(QComboBox *combo, QCheckBox *todos, Dataset *lista, const QString &chave,
    const QString &exibido, bool somenteAtivosComFoco)
    : QObject(combo)
    , m_combo(combo)
    , m_todos(todos)
    , m_lista(lista)
    , m_chave(chave)
    , m_exibido(exibido)
    , m_somenteAtivos(somenteAtivosComFoco)
{
    // A closed list is opened first, so the first fill has rows to read.
    if (m_lista && !m_lista->isActive())
        m_lista->open();
    Preencher(false);
    m_todos->setChecked(true);
    m_combo->installEventFilter(this);
    m_todos->installEventFilter(this);
    // Choosing with the mouse, without the focus passing by, counts too.
    connect(m_combo, &QComboBox::activated, this, [this](int indice) {
        // Only a real entry, above index 0, unticks the box.
        if (indice > 0)
            m_todos->setChecked(false);
    });
    connect(m_todos, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            m_combo->setCurrentIndex(0);
    });
}

int EscolhaTodos::id() const
{
    return m_combo->currentIndex() > 0 ? m_combo->currentData().toInt() : 0;
}

QString EscolhaTodos::texto() const
{
    return m_combo->currentIndex() > 0 ? m_combo->currentText() : QString();
}

bool EscolhaTodos::todos() const
{
    return m_todos->isChecked();
}

EscolhaRelatorio EscolhaTodos::escolha() const
{
    return { todos(), id(), texto() };
}

void EscolhaTodos::Preencher(bool somenteAtivos)
{
    // The key is read before the refill so it can be chosen again afterwards.
    const int atual = id();
    const int situacao = m_lista ? m_lista->fieldIndex(QStringLiteral("TP_SITUACAO")) : -1;
    PreencherCombo(m_combo, m_lista, m_chave, m_exibido, [this, somenteAtivos, situacao](int linha) {
        // Without a TP_SITUACAO column (situacao is -1), every row is kept even when only active
        // ones are asked for.
        return !somenteAtivos || situacao < 0 || m_lista->valueAt(linha, situacao).toString() == QLatin1String("A");
    });
    const int indice = m_combo->findData(atual);
    // findData gives -1 when the key is gone, and index 0 is rejected too: key 7 found at index 3
    // selects 3, while key 7 absent, or key 0, selects 0.
    m_combo->setCurrentIndex(atual != 0 && indice > 0 ? indice : 0);
}

bool EscolhaTodos::eventFilter(QObject *watched, QEvent *event)
{
    // The focus going to the combo's own list and back changes nothing.
    if (!FocoDoUsuario(event))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_combo) {
            m_todos->setChecked(false);
            if (m_somenteAtivos)
                Preencher(true);
        } else if (watched == m_todos) {
            m_combo->setCurrentIndex(0);
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_combo && m_somenteAtivos
        && !m_combo->view()->isVisible()) {
        Preencher(false);
    }
    return QObject::eventFilter(watched, event);
}
