#pragma once

#include <vector>

#include "cellgrid.h"
#include "cellmetrics.h"
#include "screenitem.h"

class eWidget;

namespace boxhost {

// Draws the box screen into character cells of 8 x 16 pixels each. It does not use curses.
class TerminalPainter {
public:
    static constexpr int screenColumns = 90;
    static constexpr int screenRows = 36;

    explicit TerminalPainter(bool unicode);

    const CellMetrics &metrics() const { return m_metrics; }

    // The items must have been laid out with metrics().
    CellGrid paint(const std::vector<ScreenItem> &items) const;
    // Returns the bounding rectangle of all windows.
    static CellRect windowCells(const std::vector<ScreenItem> &items);
    // Returns the cells whose centres lie in the pixel rectangle r.
    static CellRect cellsOf(const eRect &r);

private:
    void drawWindow(CellGrid &grid, const ScreenItem &item) const;
    void drawLabel(CellGrid &grid, const ScreenItem &item) const;
    void drawButton(CellGrid &grid, const ScreenItem &item) const;
    void drawCheckbox(CellGrid &grid, const ScreenItem &item) const;
    void drawStatusBar(CellGrid &grid, const ScreenItem &item) const;
    void drawButtonBackground(CellGrid &grid, const ScreenItem &item, const CellRect &clip) const;
    void drawKeyMark(CellGrid &grid, const ScreenItem &item) const;
    void drawText(CellGrid &grid, const ScreenItem &item, const CellRect &clip) const;

    CellMetrics m_metrics;
};

} // namespace boxhost
