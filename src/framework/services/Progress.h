#pragma once

#include <QString>

// Tells the user a long piece of work is under way, with a bar that moves a
// step at a time. The program's is the progress window (GaugeProgress over
// TfrmGauge, framework/ufrmGauge.h); tests put a recording one in its place.
class Progress
{
public:
    virtual ~Progress() = default;
    virtual void start(const QString &text, int steps) = 0;
    virtual void advance() = 0;
    // Replaces the text shown above the bar.
    virtual void setText(const QString &text) = 0;
    virtual void finish() = 0;
    // Whether the user asked to stop; work that can stop looks between two
    // of its steps. A progress without a stop button never asks.
    virtual bool cancelled() const { return false; }
};
