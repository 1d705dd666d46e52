#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;

// Acts on modal windows as they open, one step per window, in order, so a
// test can drive a whole flow of dialogs without blocking.
class ModalScript : public QObject
{
    Q_OBJECT
public:
    using Step = std::function<void(QWidget *)>;
    ModalScript();
    ~ModalScript() override;

    ModalScript &then(Step step);
    bool finished() const { return m_steps.isEmpty(); }
    // Windows seen, by object name, in the order they opened.
    QStringList seen;

    // Fills a line edit of the window, found by object name.
    static void type(QWidget *window, const char *edit, const QString &text);
    // Clicks a button of the window, found by object name.
    static void click(QWidget *window, const char *button);

private:
    void poll();
    QList<Step> m_steps;
    QPointer<QWidget> m_last;
    QTimer *m_timer;
};
