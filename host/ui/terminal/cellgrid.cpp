/*
 * Stores the box screen as a row-by-row array of cells and changes it through fill() and write().
 * Both clip to the grid first and then go through clearGlyph(), which keeps one rule intact: a
 * wide glyph's head and tail exist together or not at all. Positions passed to at() are not
 * checked.
 */
#include "cellgrid.h"

namespace boxhost {

// Negative sizes become 0 before the product is taken, as a negative number cast to size_t would
// ask for a huge array. m_cells relies on the two sizes being initialised first.
CellGrid::CellGrid(int columns, int rows)
    : m_columns(std::max(columns, 0)), m_rows(std::max(rows, 0)),
      m_cells(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows))
{}

const Cell &CellGrid::at(int column, int row) const
{
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                   static_cast<std::size_t>(column)];
}

Cell &CellGrid::mutableAt(int column, int row)
{
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                   static_cast<std::size_t>(column)];
}

// Overwriting one half of a wide glyph would leave the other half orphaned, so a cleared tail also
// blanks the head on its left, and a cleared head turns its tail into an ordinary space. The
// neighbour keeps its style.
void CellGrid::clearGlyph(int column, int row)
{
    Cell &c = mutableAt(column, row);
    if (c.tail && column > 0)
        mutableAt(column - 1, row).glyph = " ";
    else if (!c.tail && column + 1 < m_columns && mutableAt(column + 1, row).tail)
        mutableAt(column + 1, row) = Cell{" ", mutableAt(column + 1, row).style, false};
    c.glyph = " ";
    c.tail = false;
}

void CellGrid::fill(const CellRect &area, CellStyle style)
{
    const CellRect visible = intersect(area, bounds());
    for (int row = visible.top(); row < visible.bottom(); ++row)
        for (int column = visible.left(); column < visible.right(); ++column) {
            // Needed even though the whole area is filled: the area's edge may cut through a wide
            // glyph whose other half lies outside.
            clearGlyph(column, row);
            mutableAt(column, row).style = style;
        }
}

int CellGrid::write(int column, int row, const std::vector<Glyph> &glyphs, const CellRect &clip)
{
    const CellRect visible = intersect(clip, bounds());
    if (row < visible.top() || row >= visible.bottom())
        return column;
    for (const Glyph &g : glyphs) {
        const int width = g.width == 2 ? 2 : 1;
        if (column >= visible.right())
            break;
        // Glyphs left of the clip are not drawn but still advance the column, so the visible rest
        // lands where it belongs.
        if (column + width <= visible.left()) {
            column += width;
            continue;
        }
        if (column < visible.left() || column + width > visible.right()) {
            // Half of a wide glyph cannot be shown, so that cell is cleared.
            for (int c = std::max(column, visible.left());
                 c < std::min(column + width, visible.right()); ++c)
                clearGlyph(c, row);
            column += width;
            continue;
        }
        clearGlyph(column, row);
        mutableAt(column, row).glyph = g.text;
        if (width == 2) {
            // The next cell may be the head of another wide glyph, whose tail at column + 2 must
            // go as well.
            clearGlyph(column + 1, row);
            Cell &tail = mutableAt(column + 1, row);
            tail.glyph.clear();
            tail.tail = true;
        }
        column += width;
    }
    return column;
}

} // namespace boxhost
