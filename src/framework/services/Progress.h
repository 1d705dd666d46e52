#pragma once

#include <QString>

#include <memory>

class QProgressDialog;

// A small window that tells the user a long piece of work is under way (the
// creation of a new database), with a bar that moves a step at a time.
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

// On screen when the program has widgets; nothing otherwise (tools without
// a QApplication).
class WidgetProgress : public Progress
{
public:
    WidgetProgress();
    ~WidgetProgress() override;
    void start(const QString &text, int steps) override;
    void advance() override;
    void setText(const QString &text) override;
    void finish() override;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};
