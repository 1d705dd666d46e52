#pragma once

#include "report/ReportProperty.h"

#include <QWidget>

class QFormLayout;
class QLabel;
class ReportDesignerDocument;

// The properties of what is selected in the designer: the selected items
// (those of the first one's kind; a change goes to every selected item that
// has the property), the selected band, or the page. One editor a property,
// built from the property descriptions (ReportItemProperties) and named
// "prop_" + its key with "_" for "." ("prop_font_size"); a change is one
// step of the document's history.
class ReportPropertyPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPropertyPanel(QWidget *parent = nullptr);

    void setDocument(ReportDesignerDocument *document);
    // The editor of a property key; null when not shown.
    QWidget *editor(const QString &key) const;
    QString title() const;

private:
    using Commit = std::function<void(const QString &key, const QVariant &value)>;

    void rebuild();
    template <typename T>
    void addAll(const std::vector<ReportProperty<T>> &properties, const T &target, const Commit &commit);
    template <typename T>
    QWidget *makeEditor(const ReportProperty<T> &property, const QVariant &value, const Commit &commit);

    ReportDesignerDocument *m_document = nullptr;
    QLabel *m_title;
    QWidget *m_body = nullptr;
    QFormLayout *m_form = nullptr;
};
