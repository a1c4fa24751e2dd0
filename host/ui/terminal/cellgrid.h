#pragma once

#include <string>
#include <vector>

#include "cellmetrics.h"
#include "rects.h"

namespace boxhost {

// A rectangle of cells, not pixels. The helpers in rects.h work on it.
using CellRect = eRect;

// The painter picks a style, and the curses screen maps it to colours and attributes.
enum class CellStyle : unsigned char {
    desktop, // The background around the windows.
    frame,
    title,
    client,
    button,
    focus,
    bar,
    keyRed,
    keyGreen,
    keyYellow,
    keyBlue,
    keyOther,
};

constexpr int cellStyleCount = static_cast<int>(CellStyle::keyOther) + 1;

struct Cell {
    std::string glyph = " "; // Empty in a tail.
    CellStyle style = CellStyle::desktop;
    bool tail = false;
};

// The box screen in character cells. A wide glyph also takes the next cell, called its tail.
class CellGrid {
public:
    CellGrid(int columns, int rows);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    CellRect bounds() const { return {{0, 0}, {m_columns, m_rows}}; }
    // The position must lie inside the grid.
    const Cell &at(int column, int row) const;

    // Clears the cells and sets their style.
    void fill(const CellRect &area, CellStyle style);
    // Writes inside clip and keeps the style of the cells. A wide glyph that is partly clipped
    // leaves a space. Returns the column after the last glyph.
    int write(int column, int row, const std::vector<Glyph> &glyphs, const CellRect &clip);

private:
    Cell &mutableAt(int column, int row);
    // Also clears the other half of a wide glyph.
    void clearGlyph(int column, int row);

    int m_columns;
    int m_rows;
    std::vector<Cell> m_cells;
};

} // namespace boxhost
