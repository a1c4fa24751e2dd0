#pragma once

#include <string>
#include <vector>

#include "cellmetrics.h"
#include "cellrect.h"
#include "cellstyle.h"

namespace boxhost {

struct cell {
    std::string glyph = " "; // Empty in a tail.
    cellStyle style = cellStyle::desktop;
    bool tail = false;
};

// The box screen in character cells. A wide glyph also takes the next cell, called its tail.
class cellGrid {
public:
    cellGrid(int columns, int rows);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    cellRect bounds() const { return {0, 0, m_columns, m_rows}; }
    // The position must lie inside the grid.
    const cell &at(int column, int row) const;

    // Clears the cells and sets their style.
    void fill(const cellRect &area, cellStyle style);
    // Writes inside clip and keeps the style of the cells. A wide glyph that is partly clipped
    // leaves a space. Returns the column after the last glyph.
    int write(int column, int row, const std::vector<glyph> &glyphs, const cellRect &clip);

    // Tests read the screen through this.
    std::string rowText(int row) const;

private:
    cell &mutableAt(int column, int row);
    // Also clears the other half of a wide glyph.
    void clearGlyph(int column, int row);

    int m_columns;
    int m_rows;
    std::vector<cell> m_cells;
};

} // namespace boxhost
