#pragma once

#include "framework/dataaware/DataGrid.h"

#include <functional>

// A read-only grid of rows that carry a mark: a double click on a row (or
// the space bar) toggles the current row's mark through the window's
// toggle, which saves it as the rules of the rows require.
class MarkingGrid : public DataGrid
{
    Q_OBJECT
public:
    explicit MarkingGrid(QWidget *parent = nullptr);

    void setToggle(std::function<void()> toggle) { m_toggle = std::move(toggle); }
    void toggleCurrent();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_toggle;
};
