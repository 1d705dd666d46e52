#pragma once

#include "report/ReportBands.h"
#include "report/ReportChildIndex.h"
#include "report/ReportExpression.h"
#include "report/ReportTemplate.h"

#include <QHash>
#include <QImage>
#include <memory>
#include <vector>

class ReportPipeline;

struct ReportCompiledItem
{
    const ReportItem *item = nullptr;
    ReportExpression expression;
    bool late = false; // needs the page number, the page count or the page's rows
    int font = -1;
    QImage image; // the embedded picture
};

struct ReportCompiledBand
{
    const ReportBand *band = nullptr; // null when the template has no such band
    ReportBandRole role = ReportBandRole::Detail;
    int level = -1; // group or sub-detail index
    int pipeline = -1; // the pipeline of fields written without one
    std::vector<ReportCompiledItem> items;

    explicit operator bool() const { return band != nullptr; }
};

// A template checked against its pipelines: expressions parsed, fields
// found, fonts registered. Refers to the template and the pipelines, which
// must outlive it.
struct ReportProgram
{
    struct FieldRef
    {
        int pipeline = -1;
        int field = -1;
    };
    struct Group
    {
        ReportExpression expression;
        ReportCompiledBand header;
        ReportCompiledBand footer;
    };
    struct SubDetail
    {
        int pipeline = -1;
        int masterField = -1;
        ReportCompiledBand header;
        ReportCompiledBand detail;
        ReportCompiledBand footer;
        std::unique_ptr<ReportChildIndex> index;
    };

    const ReportTemplate *source = nullptr;
    std::vector<const ReportPipeline *> pipelines;
    int mainPipeline = -1;
    QHash<const ReportExpressionNode *, FieldRef> fields;
    ReportCompiledBand title;
    ReportCompiledBand pageHeader;
    std::vector<Group> groups;
    ReportCompiledBand detail;
    std::vector<SubDetail> subDetails;
    ReportCompiledBand summary;
    ReportCompiledBand pageFooter;
};
