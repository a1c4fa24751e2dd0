#pragma once

#include <vector>

#include "cellgrid.h"
#include "cellmetrics.h"
#include "screenitem.h"

class eWidget;

namespace boxhost {

// Draws the box screen into character cells of 8 x 16 pixels each. It does not use curses.
class terminalPainter {
public:
    static constexpr int screenColumns = 90;
    static constexpr int screenRows = 36;

    explicit terminalPainter(bool unicode);

    const cellMetrics &metrics() const { return m_metrics; }

    // The items must have been laid out with metrics().
    cellGrid paint(const std::vector<screenItem> &items) const;
    // Returns the bounding rectangle of all windows.
    static cellRect windowCells(const std::vector<screenItem> &items);
    // Returns the cells whose centres lie in the pixel rectangle r.
    static cellRect cellsOf(const eRect &r);

private:
    void drawWindow(cellGrid &grid, const screenItem &item) const;
    void drawLabel(cellGrid &grid, const screenItem &item) const;
    void drawButton(cellGrid &grid, const screenItem &item) const;
    void drawCheckbox(cellGrid &grid, const screenItem &item) const;
    void drawStatusBar(cellGrid &grid, const screenItem &item) const;
    void drawButtonBackground(cellGrid &grid, const screenItem &item, const cellRect &clip) const;
    void drawKeyMark(cellGrid &grid, const screenItem &item) const;
    void drawText(cellGrid &grid, const screenItem &item, const cellRect &clip) const;

    cellMetrics m_metrics;
};

} // namespace boxhost
