/*
 * Fills a drag-only tree from a Report. It holds one branch per pipeline with a leaf per field,
 * then fixed Sistema and Totais branches. Each leaf stores its expression under Qt::UserRole, and
 * expressionOf reads it back. mimeData puts that expression in the drag, both under the scene's
 * MIME type and as plain text. Branches hold no expression and are not draggable, so only leaves
 * start a drag.
 */
#include "designer/ReportDataTree.h"

#include "designer/ReportDesignerScene.h"
#include "report/Report.h"
#include "report/ReportPipeline.h"

#include <QHeaderView>
#include <QMimeData>

ReportDataTree::ReportDataTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderLabel(QStringLiteral("Dados"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void ReportDataTree::setReport(const Report &report)
{
    clear();
    const QString main = report.layout().pipeline;
    QStringList numeric;
    for (const ReportPipeline *pipeline : report.pipelines()) {
        QTreeWidgetItem *parent = branch(pipeline->name());
        for (const QString &field : pipeline->fields()) {
            leaf(parent, field, QStringLiteral("[%1.%2]").arg(pipeline->name(), field));
            // Only fields starting with VL_ or NR_ in the layout's main pipeline get a sum;
            // pipeline names are compared case-insensitively.
            if (pipeline->name().compare(main, Qt::CaseInsensitive) == 0
                && (field.startsWith(QLatin1String("VL_")) || field.startsWith(QLatin1String("NR_"))))
                numeric << QStringLiteral("[%1.%2]").arg(pipeline->name(), field);
        }
    }
    QTreeWidgetItem *system = branch(QStringLiteral("Sistema"));
    leaf(system, QStringLiteral("Data"), QStringLiteral("[PrintDate]"));
    leaf(system, QStringLiteral("Hora"), QStringLiteral("[PrintTime]"));
    leaf(system, QStringLiteral("Página"), QStringLiteral("[Page]"));
    leaf(system, QStringLiteral("Total de páginas"), QStringLiteral("[PageCount]"));
    // An expression joining text with page values, not a single field.
    leaf(system, QStringLiteral("Página N de M"), QStringLiteral("'Página ' + [Page] + ' de ' + [PageCount]"));
    QTreeWidgetItem *totals = branch(QStringLiteral("Totais"));
    leaf(totals, QStringLiteral("Quantidade de registros"), QStringLiteral("Count()"));
    leaf(totals, QStringLiteral("Quantidade no relatório"), QStringLiteral("Count(Report)"));
    for (const QString &field : numeric)
        leaf(totals, QStringLiteral("Soma de %1").arg(field.mid(field.indexOf(u'.') + 1).chopped(1)),
            QStringLiteral("Sum(%1)").arg(field));
    collapseAll();
    // Expands the last pipeline's branch. With no pipelines, index 0 is the Sistema branch.
    if (topLevelItemCount() > 0)
        expandItem(topLevelItem(report.pipelines().empty() ? 0 : int(report.pipelines().size()) - 1));
}

QTreeWidgetItem *ReportDataTree::branch(const QString &text)
{
    auto *item = new QTreeWidgetItem(this, QStringList { text });
    // Enabled only, so a branch can be neither selected nor dragged.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

void ReportDataTree::leaf(QTreeWidgetItem *parent, const QString &text, const QString &expression)
{
    auto *item = new QTreeWidgetItem(parent, QStringList { text });
    item->setData(0, Qt::UserRole, expression);
    item->setToolTip(0, expression);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
}

QString ReportDataTree::expressionOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

QTreeWidgetItem *ReportDataTree::find(const QString &branch, const QString &leaf) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        // Compares the displayed text exactly, case included, and returns the first match.
        if (top->text(0) != branch)
            continue;
        for (int j = 0; j < top->childCount(); ++j) {
            if (top->child(j)->text(0) == leaf)
                return top->child(j);
        }
    }
    return nullptr;
}

QStringList ReportDataTree::mimeTypes() const
{
    return { ReportDesignerScene::MimeType };
}

QMimeData *ReportDataTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Only the first item counts. Returning null starts no drag for items without an expression.
    if (items.isEmpty() || expressionOf(items.first()).isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(ReportDesignerScene::MimeType, expressionOf(items.first()).toUtf8());
    data->setText(expressionOf(items.first()));
    return data;
}
