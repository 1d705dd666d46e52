/*
 * Turns a template into a ReportProgram. compile resets the errors, resolves the main pipeline,
 * compiles every band in printing order, then checks the page. Each band's items become compiled
 * items: expressions are parsed, field nodes are resolved into the program's fields map, and
 * page-dependent expressions are flagged as late. m_program is set only while compile runs,
 * because resolveField writes through it. Errors accumulate instead of stopping the run, so one
 * run lists every problem, and compile succeeds only when none were found.
 */
#include "report/ReportCompiler.h"

#include "report/ReportDocument.h"
#include "report/ReportPipeline.h"

using Node = ReportExpressionNode;

namespace {

const ReportBand *bandOf(const std::optional<ReportBand> &band)
{
    return band ? &*band : nullptr;
}

bool isPageScoped(const Node &node, bool pageBand)
{
    const bool aggregate = node.kind == Node::Kind::Sum || node.kind == Node::Kind::Count;
    // Only Sum and Count qualify. A Band scope counts as page scope when the item sits in a page
    // header or footer.
    return aggregate && (node.scope == Node::Scope::Page || (pageBand && node.scope == Node::Scope::Band));
}

} // namespace

ReportCompiler::ReportCompiler(
    const ReportTemplate &report, const std::vector<const ReportPipeline *> &pipelines, ReportDocument &document)
    : m_template(report)
    , m_pipelines(pipelines)
    , m_document(document)
{
}

bool ReportCompiler::compile(ReportProgram &program)
{
    m_errors.clear();
    m_program = &program;
    program.source = &m_template;
    program.pipelines = m_pipelines;
    // An empty name means no main pipeline (-1) and no error. A name that is not found also gives
    // -1, plus the error below.
    program.mainPipeline = m_template.pipeline.isEmpty() ? -1 : pipelineIndex(m_template.pipeline);
    if (!m_template.pipeline.isEmpty() && program.mainPipeline < 0)
        m_errors << QStringLiteral("Relatório: pipeline '%1' não encontrado").arg(m_template.pipeline);
    compileBands(program);
    // The page check runs after the bands, so its error comes after any band errors.
    checkPage();
    // Cleared so that no pointer to the caller's program outlives the call.
    m_program = nullptr;
    return m_errors.isEmpty();
}

void ReportCompiler::checkPage()
{
    const ReportPage &page = m_template.page;
    // An absent header or footer counts as height 0.
    const int header = m_template.pageHeader ? m_template.pageHeader->height : 0;
    const int footer = m_template.pageFooter ? m_template.pageFooter->height : 0;
    // Example: a page 2970 tall with margins of 100 and 100 and a header and footer of 1500 each
    // leaves -230, which is an error.
    if (page.printableWidth() <= 0 || page.size().height() - page.marginTop - page.marginBottom - header - footer <= 0)
        m_errors << QStringLiteral("Página: as margens, o cabeçalho e o rodapé não deixam espaço para as bandas");
}

void ReportCompiler::compileBands(ReportProgram &program)
{
    const int main = program.mainPipeline;
    band(bandOf(m_template.title), ReportBandRole::Title, -1, main, program.title);
    band(bandOf(m_template.pageHeader), ReportBandRole::PageHeader, -1, main, program.pageHeader);
    // Resized first so that each compiled group sits at the same index as its template group.
    program.groups.resize(m_template.groups.size());
    for (size_t i = 0; i < m_template.groups.size(); ++i) {
        const ReportGroup &source = m_template.groups[i];
        ReportProgram::Group &group = program.groups[i];
        const QString where = QStringLiteral("Grupo %1").arg(i + 1);
        // Group expressions use the main pipeline, are never in a page band and have no late flag.
        group.expression = expression(source.expression, main, false, where);
        band(bandOf(source.header), ReportBandRole::GroupHeader, int(i), main, group.header);
        band(bandOf(source.footer), ReportBandRole::GroupFooter, int(i), main, group.footer);
    }
    band(bandOf(m_template.detail), ReportBandRole::Detail, -1, main, program.detail);
    // Resized here so that compileSubDetail can index by template position.
    program.subDetails.resize(m_template.subDetails.size());
    for (size_t i = 0; i < m_template.subDetails.size(); ++i)
        compileSubDetail(m_template.subDetails[i], int(i), program);
    band(bandOf(m_template.summary), ReportBandRole::Summary, -1, main, program.summary);
    band(bandOf(m_template.pageFooter), ReportBandRole::PageFooter, -1, main, program.pageFooter);
}

void ReportCompiler::compileSubDetail(const ReportSubDetail &source, int index, ReportProgram &program)
{
    ReportProgram::SubDetail &sub = program.subDetails[index];
    const QString where = QStringLiteral("Subdetalhe %1").arg(index + 1);
    sub.pipeline = pipelineIndex(source.pipeline);
    // With an unknown pipeline, the sub-detail gets no child index and its bands stay uncompiled.
    if (sub.pipeline < 0) {
        m_errors << QStringLiteral("%1: pipeline '%2' não encontrado").arg(where, source.pipeline);
        return;
    }
    int detailField = -1;
    // Without a master or detail field, detailField stays -1 and the index gives every child row
    // to every master.
    if (!source.masterField.isEmpty() || !source.detailField.isEmpty()) {
        if (program.mainPipeline < 0)
            m_errors << where + QStringLiteral(": o relatório não tem pipeline principal");
        else
            sub.masterField = fieldIndex(program.mainPipeline, source.masterField, where);
        detailField = fieldIndex(sub.pipeline, source.detailField, where);
    }
    // sub.pipeline is a valid index here, because pipelineIndex only returns positions in
    // m_pipelines.
    sub.index = std::make_unique<ReportChildIndex>(*m_pipelines[sub.pipeline], detailField);
    // Sub-detail bands resolve unqualified fields against the child pipeline, not the main one.
    band(bandOf(source.header), ReportBandRole::SubDetailHeader, index, sub.pipeline, sub.header);
    band(&source.detail, ReportBandRole::SubDetail, index, sub.pipeline, sub.detail);
    band(bandOf(source.footer), ReportBandRole::SubDetailFooter, index, sub.pipeline, sub.footer);
}

void ReportCompiler::band(
    const ReportBand *source, ReportBandRole role, int level, int pipeline, ReportCompiledBand &out)
{
    // These are set even when the source is absent, so a null band marks a band the template
    // lacks.
    out.band = source;
    out.role = role;
    out.level = level;
    out.pipeline = pipeline;
    if (!source)
        return;
    out.items.resize(source->items.size());
    for (size_t i = 0; i < source->items.size(); ++i) {
        // For example, the third item of the group at index 1 with id 14 is located as "Cabeçalho
        // do grupo 2, item 3 (#14)".
        QString where = QStringLiteral("%1, item %2").arg(bandName(role, level)).arg(i + 1);
        if (source->items[i].id > 0)
            where += QStringLiteral(" (#%1)").arg(source->items[i].id);
        item(source->items[i], out, where, out.items[i]);
    }
}

void ReportCompiler::item(
    const ReportItem &source, const ReportCompiledBand &band, const QString &where, ReportCompiledItem &out)
{
    out.item = &source;
    // Decides whether Band-scoped aggregates make an expression late.
    const bool pageBand = band.role == ReportBandRole::PageHeader || band.role == ReportBandRole::PageFooter;
    switch (source.kind) {
    case ReportItem::Kind::Text:
        // Fonts go into the document's shared table, and equal fonts share one index.
        out.font = m_document.fontIndex(source.font);
        out.expression = expression(source.expression, band.pipeline, pageBand, where, &out.late);
        break;
    case ReportItem::Kind::Barcode:
        out.expression = expression(source.expression, band.pipeline, pageBand, where, &out.late);
        // Text may be late, that is, printed after pagination; barcodes and Pix codes may not.
        if (out.late)
            m_errors << where + QStringLiteral(": um código de barras não pode depender da página");
        break;
    case ReportItem::Kind::Pix:
        out.font = m_document.fontIndex(source.font);
        out.expression = expression(source.expression, band.pipeline, pageBand, where, &out.late);
        if (out.late)
            m_errors << where + QStringLiteral(": um código Pix não pode depender da página");
        if (qMin(source.width, source.height) < ReportItem::MinimumPixSide)
            m_errors << where + QStringLiteral(": o código Pix precisa de ao menos 25 mm de largura e de altura");
        break;
    case ReportItem::Kind::Image:
        // An expression takes precedence over embedded data. Embedded data is decoded now into
        // out.image, and image expressions are never flagged late.
        if (!source.expression.isEmpty())
            out.expression = expression(source.expression, band.pipeline, pageBand, where);
        else if (!source.imageData.isEmpty() && !out.image.loadFromData(source.imageData))
            m_errors << where + QStringLiteral(": imagem inválida");
        break;
    default:
        break;
    }
}

ReportExpression ReportCompiler::expression(
    const QString &text, int ownPipeline, bool pageBand, const QString &where, bool *late)
{
    ReportExpression parsed = ReportExpression::parse(text);
    // On a parse error the fields are not resolved and *late is not written, so it keeps its
    // earlier value.
    if (!parsed.isValid()) {
        m_errors << QStringLiteral("%1: %2").arg(where, parsed.error());
        return parsed;
    }
    bool pageDependent = false;
    // Every node is visited; page dependence is an OR over all nodes.
    parsed.visit([&](const Node &node) {
        if (node.kind == Node::Kind::Field)
            resolveField(node, ownPipeline, where);
        pageDependent = pageDependent || node.kind == Node::Kind::Page || node.kind == Node::Kind::PageCount
            || isPageScoped(node, pageBand);
    });
    if (late)
        *late = pageDependent;
    return parsed;
}

void ReportCompiler::resolveField(const Node &node, int ownPipeline, const QString &where)
{
    // An unqualified field uses the band's pipeline. In a report without a main pipeline that is
    // -1, which gives the "needs the pipeline name" error.
    const int pipeline = node.pipeline.isEmpty() ? ownPipeline : pipelineIndex(node.pipeline);
    if (pipeline < 0) {
        m_errors << (node.pipeline.isEmpty()
                ? QStringLiteral("%1: o campo [%2] precisa do nome do pipeline").arg(where, node.field)
                : QStringLiteral("%1: pipeline '%2' não encontrado").arg(where, node.pipeline));
        return;
    }
    const int field = fieldIndex(pipeline, node.field, where);
    if (field >= 0)
        m_program->fields.insert(&node, { pipeline, field });
}

int ReportCompiler::pipelineIndex(const QString &name) const
{
    for (size_t i = 0; i < m_pipelines.size(); ++i) {
        // Names compare case-insensitively, and the first match wins.
        if (m_pipelines[i]->name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int ReportCompiler::fieldIndex(int pipeline, const QString &field, const QString &where)
{
    const int index = m_pipelines[pipeline]->fieldIndex(field);
    if (index < 0)
        m_errors << QStringLiteral("%1: campo desconhecido [%2.%3]").arg(where, m_pipelines[pipeline]->name(), field);
    return index;
}

QString ReportCompiler::bandName(ReportBandRole role, int level)
{
    return ReportBandPlace { role, level }.name();
}
