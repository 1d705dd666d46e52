#pragma once

#include "report/ReportProgram.h"

#include <QStringList>

class ReportDocument;

// Checks a template against the pipelines it is run with and prepares it
// for the layout step. Every problem found is listed, in Portuguese, with
// the band and item it comes from.
class ReportCompiler
{
public:
    ReportCompiler(
        const ReportTemplate &report, const std::vector<const ReportPipeline *> &pipelines, ReportDocument &document);
    bool compile(ReportProgram &program);
    const QStringList &errors() const { return m_errors; }

private:
    void checkPage();
    void compileBands(ReportProgram &program);
    void compileSubDetail(const ReportSubDetail &source, int index, ReportProgram &program);
    void band(const ReportBand *source, ReportBandRole role, int level, int pipeline, ReportCompiledBand &out);
    void item(const ReportItem &source, const ReportCompiledBand &band, const QString &where, ReportCompiledItem &out);
    ReportExpression expression(
        const QString &text, int ownPipeline, bool pageBand, const QString &where, bool *late = nullptr);
    void resolveField(const ReportExpressionNode &node, int ownPipeline, const QString &where);
    int pipelineIndex(const QString &name) const;
    int fieldIndex(int pipeline, const QString &field, const QString &where);
    static QString bandName(ReportBandRole role, int level);

    const ReportTemplate &m_template;
    const std::vector<const ReportPipeline *> &m_pipelines;
    ReportDocument &m_document;
    ReportProgram *m_program = nullptr;
    QStringList m_errors;
};
