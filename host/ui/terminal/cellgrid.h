// The box screen in character cells, as the terminal painter fills it and the curses screen
// shows it: for each cell the glyph drawn there and its look. Owns its cells; a wide glyph
// takes its cell and the one after it, which is then its tail.
#pragma once

#include <string>
#include <vector>

#include "cellmetrics.h"
#include "cellrect.h"
#include "cellstyle.h"

namespace boxhost {

struct cell {
    std::string glyph = " "; // what the cell shows; empty in the tail of a wide glyph
    cellStyle style = cellStyle::desktop;
    bool tail = false; // the right half of the wide glyph in the cell before
};

class cellGrid {
public:
    // columns x rows blank desktop cells.
    cellGrid(int columns, int rows);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // The whole grid as a rectangle.
    cellRect bounds() const { return {0, 0, m_columns, m_rows}; }
    // The cell at (column, row), which must lie in the grid.
    const cell &at(int column, int row) const;

    // Blanks every cell of area (cut to the grid) and gives it style.
    void fill(const cellRect &area, cellStyle style);
    // Writes glyphs from (column, row) on, rightwards, into the cells that also lie in clip (and
    // in the grid); the cells keep their style. A wide glyph that would stick out of clip leaves a
    // blank instead. Returns the column after the last glyph.
    int write(int column, int row, const std::vector<glyph> &glyphs, const cellRect &clip);

    // What row shows, glyph after glyph (a wide glyph once): for reading the screen in tests.
    std::string rowText(int row) const;

private:
    cell &ref(int column, int row);
    // Makes (column, row) a blank of its own, blanking the other half of a wide glyph it was
    // part of.
    void detach(int column, int row);

    int m_columns;
    int m_rows;
    std::vector<cell> m_cells;
};

} // namespace boxhost
