/*
 * Builds a form of property editors for whatever the designer document has in focus: the selected
 * items, the current band, or the page. setDocument connects the document's changed and
 * selectionChanged signals to rebuild. On each change, rebuild throws away the whole body widget
 * and makes a new one, so no editor outlives a change. addAll walks a property list and asks
 * makeEditor for one widget per entry, naming each widget from its key so editor() can find it
 * later. makeEditor picks the widget from the property type and wires its commit signal to a
 * Commit callback, which sends the key and the new value to the matching document setter.
 */
#include "designer/ReportPropertyPanel.h"

#include "designer/ReportDesignerDocument.h"
#include "framework/services/Services.h"
#include "report/ReportItemProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shared by addAll and editor(). Dots in the key become underscores, so the key "font.size" gives
// "prop_font_size".
QString editorName(const char *key)
{
    return QStringLiteral("prop_") + QString::fromLatin1(key).replace(u'.', u'_');
}

} // namespace

ReportPropertyPanel::ReportPropertyPanel(QWidget *parent)
    : QWidget(parent)
{
    // The title label sits at index 0 with a stretch after it. rebuild inserts each new body at
    // index 1, between the two, so the form stays at the top.
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblPropriedades"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);
    layout->addStretch(1);
}

void ReportPropertyPanel::setDocument(ReportDesignerDocument *document)
{
    // A previously set document is not disconnected, so this is meant to be called once. rebuild
    // runs at once to show the document's current focus.
    m_document = document;
    connect(document, &ReportDesignerDocument::changed, this, &ReportPropertyPanel::rebuild);
    connect(document, &ReportDesignerDocument::selectionChanged, this, &ReportPropertyPanel::rebuild);
    rebuild();
}

QWidget *ReportPropertyPanel::editor(const QString &key) const
{
    // Only the current body is searched. The key goes through the same Latin-1 naming that addAll
    // used when the editor was built.
    return m_body ? m_body->findChild<QWidget *>(editorName(key.toLatin1().constData())) : nullptr;
}

QString ReportPropertyPanel::title() const
{
    return m_title->text();
}

void ReportPropertyPanel::rebuild()
{
    if (m_body) {
        // An editor may be the one whose signal brought us here.
        m_body->hide();
        // Detaching takes the old body out of the layout and out of findChild at once. deleteLater
        // keeps it alive until control returns to the event loop, so an editor whose commit
        // triggered this rebuild is not destroyed inside its own signal.
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    // A fresh body and form are built even without a document, so the panel always shows a valid,
    // possibly empty, form.
    m_body = new QWidget(this);
    m_form = new QFormLayout(m_body);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_body);
    ReportDesignerDocument *document = m_document;
    if (!document)
        return;
    // ReportBands::find takes a non-const template, so the document's const layout is cast. The
    // page properties below are read through the same reference.
    ReportTemplate &layout = const_cast<ReportTemplate &>(document->layout());
    switch (document->focus()) {
    case ReportDesignerDocument::Focus::Items: {
        // The title and the editor values come from the first selected item, and the title counts
        // the rest. For example, three selected items add " e mais 2".
        const ReportItem *item = document->item(document->selection().first());
        m_title->setText(QStringLiteral("%1 #%2 (%3)")
                             .arg(ReportItemProperties::kindCaption(item->kind))
                             .arg(item->id)
                             .arg(document->band().name())
            + (document->selection().size() > 1 ? QStringLiteral(" e mais %1").arg(document->selection().size() - 1)
                                                : QString()));
        // Values are read from the first item only, but each commit goes through setItemProperty
        // for the whole selection.
        addAll(ReportItemProperties::of(item->kind), *item,
            [document](const QString &key, const QVariant &v) { document->setItemProperty(key, v); });
        break;
    }
    case ReportDesignerDocument::Focus::Band: {
        // The band in focus may be gone from the layout. In that case the title is cleared and the
        // form stays empty.
        const ReportBand *band = ReportBands::find(layout, document->band());
        if (!band) {
            m_title->clear();
            return;
        }
        m_title->setText(QStringLiteral("Banda: %1").arg(document->band().name()));
        addAll(ReportItemProperties::band(), *band,
            [document](const QString &key, const QVariant &v) { document->setBandProperty(key, v); });
        break;
    }
    case ReportDesignerDocument::Focus::Page:
        m_title->setText(QStringLiteral("Página"));
        addAll(ReportItemProperties::page(), layout.page,
            [document](const QString &key, const QVariant &v) { document->setPageProperty(key, v); });
        break;
    }
}

template <typename T>
void ReportPropertyPanel::addAll(
    const std::vector<ReportProperty<T>> &properties, const T &target, const Commit &commit)
{
    // Rows keep the order of the property list. Each label is the buddy of its editor, so the
    // label's mnemonic moves focus to it.
    for (const ReportProperty<T> &p : properties) {
        QWidget *editor = makeEditor(p, p.get(target), commit);
        editor->setObjectName(editorName(p.key));
        auto *label = new QLabel(p.label, m_body);
        label->setBuddy(editor);
        m_form->addRow(label, editor);
    }
}

template <typename T>
QWidget *ReportPropertyPanel::makeEditor(const ReportProperty<T> &p, const QVariant &value, const Commit &commit)
{
    using Type = typename ReportProperty<T>::Type;
    const QString key = QLatin1String(p.key);
    switch (p.type) {
    case Type::Length:
    case Type::SignedLength:
    case Type::Number: {
        auto *spin = new QDoubleSpinBox(m_body);
        // Length and SignedLength are stored as integers in tenths and shown with one decimal. A
        // stored 125 shows as 12.5, and an entry of 12.5 commits lround(125.0) = 125. Their range
        // tops out at 10000.0 and starts at -10000.0 for SignedLength or p.minimum for Length;
        // Number uses the property's own decimals, minimum and maximum.
        const bool length = p.type != Type::Number;
        spin->setDecimals(length ? 1 : p.decimals);
        spin->setRange(p.type == Type::SignedLength ? -10000.0 : p.minimum, length ? 10000.0 : p.maximum);
        spin->setValue(length ? value.toInt() / 10.0 : value.toDouble());
        // With keyboard tracking off and commits only on editingFinished, typing a value makes one
        // document change rather than one per keystroke.
        spin->setKeyboardTracking(false);
        connect(spin, &QDoubleSpinBox::editingFinished, this, [spin, commit, key, length] {
            commit(key, length ? QVariant(int(std::lround(spin->value() * 10))) : QVariant(spin->value()));
        });
        return spin;
    }
    case Type::Integer: {
        auto *spin = new QSpinBox(m_body);
        spin->setRange(int(p.minimum), int(p.maximum));
        spin->setValue(value.toInt());
        connect(spin, &QSpinBox::editingFinished, this, [spin, commit, key] { commit(key, spin->value()); });
        return spin;
    }
    case Type::Flag: {
        auto *check = new QCheckBox(m_body);
        check->setChecked(value.toBool());
        // Every editor gets its initial value before its signal is connected, so filling the form
        // commits nothing. A checkbox commits on each toggle.
        connect(check, &QCheckBox::toggled, this, [commit, key](bool on) { commit(key, on); });
        return check;
    }
    case Type::Text: {
        auto *edit = new QLineEdit(value.toString(), m_body);
        connect(edit, &QLineEdit::editingFinished, this, [edit, commit, key] { commit(key, edit->text()); });
        return edit;
    }
    case Type::Mask: {
        // The combo is editable, so a mask can be picked from the list (activated) or typed (the
        // line edit's editingFinished); both commit the current text.
        auto *combo = new QComboBox(m_body);
        combo->setEditable(true);
        combo->addItems(ReportItemProperties::masks());
        combo->setCurrentText(value.toString());
        connect(combo, &QComboBox::activated, this, [combo, commit, key] { commit(key, combo->currentText()); });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
            [combo, commit, key] { commit(key, combo->currentText()); });
        return combo;
    }
    case Type::Choice: {
        auto *combo = new QComboBox(m_body);
        // The stored value is an index. When captions are given, they are shown in place of
        // choices at the same indexes.
        combo->addItems(p.captions.isEmpty() ? p.choices : p.captions);
        combo->setCurrentIndex(value.toInt());
        connect(combo, &QComboBox::activated, this, [commit, key](int index) { commit(key, index); });
        return combo;
    }
    case Type::Picture: {
        // The caption tells whether a picture is already stored. The whole file is committed as a
        // byte array; a cancelled dialog (empty path) or a file that cannot be opened commits
        // nothing.
        auto *button = new QPushButton(
            value.toByteArray().isEmpty() ? QStringLiteral("Carregar imagem...") : QStringLiteral("Trocar imagem..."),
            m_body);
        connect(button, &QPushButton::clicked, this, [commit, key] {
            const QString path = Services::prompter().openFile(
                QStringLiteral("Imagem"), QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)"), {});
            QFile file(path);
            if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
                commit(key, file.readAll());
        });
        return button;
    }
    }
    // Returned for a type that no case handles, so addAll still gets a row.
    return new QWidget(m_body);
}
