// The terminal painter: draws the box screen, as the layout lays it out, into character cells,
// a cell standing for 8 x 16 screen pixels, so the 720 x 576 screen is 90 x 36 cells. Owns its
// text metrics; knows nothing of curses.
#pragma once

#include <vector>

#include "cellgrid.h"
#include "cellmetrics.h"
#include "screenitem.h"

class eWidget;

namespace boxhost {

class terminalPainter {
public:
    // The screen in cells.
    static constexpr int screenColumns = 90;
    static constexpr int screenRows = 36;

    // unicode: as for cellMetrics.
    explicit terminalPainter(bool unicode);

    // What the layout must measure with for this painter's cells.
    const cellMetrics &metrics() const { return m_metrics; }

    // The screen with items drawn in order, later over earlier (laid out with metrics()).
    cellGrid paint(const std::vector<screenItem> &items) const;
    // The cells the window items cover: what a viewer must see at least; empty without windows.
    static cellRect windowCells(const std::vector<screenItem> &items);
    // The cells whose centre lies in the pixel rectangle r.
    static cellRect cellsOf(const eRect &r);

private:
    void window(cellGrid &grid, const screenItem &item) const;
    void label(cellGrid &grid, const screenItem &item) const;
    void button(cellGrid &grid, const screenItem &item) const;
    void checkbox(cellGrid &grid, const screenItem &item) const;
    void statusBar(cellGrid &grid, const screenItem &item) const;
    // The ground of a button or a check box: the focus's where the focus is, else the button's
    // where it is decorated.
    void face(cellGrid &grid, const screenItem &item, const cellRect &clip) const;
    void keyMark(cellGrid &grid, const screenItem &item) const;
    void text(cellGrid &grid, const screenItem &item, const cellRect &clip) const;

    cellMetrics m_metrics;
};

} // namespace boxhost
