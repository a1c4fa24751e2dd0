#include "cellgrid.h"

namespace boxhost {

cellGrid::cellGrid(int columns, int rows)
    : m_columns(std::max(columns, 0)), m_rows(std::max(rows, 0)),
      m_cells(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows))
{}

const cell &cellGrid::at(int column, int row) const
{
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                   static_cast<std::size_t>(column)];
}

cell &cellGrid::ref(int column, int row)
{
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                   static_cast<std::size_t>(column)];
}

void cellGrid::detach(int column, int row)
{
    cell &c = ref(column, row);
    if (c.tail && column > 0)
        ref(column - 1, row).glyph = " ";
    else if (!c.tail && column + 1 < m_columns && ref(column + 1, row).tail)
        ref(column + 1, row) = cell{" ", ref(column + 1, row).style, false};
    c.glyph = " ";
    c.tail = false;
}

void cellGrid::fill(const cellRect &area, cellStyle style)
{
    const cellRect cut = cellRect::intersect(area, bounds());
    for (int row = cut.row; row < cut.bottom(); ++row)
        for (int column = cut.column; column < cut.right(); ++column) {
            detach(column, row);
            ref(column, row).style = style;
        }
}

int cellGrid::write(int column, int row, const std::vector<glyph> &glyphs, const cellRect &clip)
{
    const cellRect cut = cellRect::intersect(clip, bounds());
    if (row < cut.row || row >= cut.bottom())
        return column;
    for (const glyph &g : glyphs) {
        const int width = g.width == 2 ? 2 : 1;
        if (column >= cut.right())
            break;
        if (column + width <= cut.column) {
            column += width;
            continue;
        }
        if (column < cut.column || column + width > cut.right()) {
            // Only part of a wide glyph would show: a blank stands where its part lies inside.
            for (int c = std::max(column, cut.column); c < std::min(column + width, cut.right());
                 ++c)
                detach(c, row);
            column += width;
            continue;
        }
        detach(column, row);
        ref(column, row).glyph = g.text;
        if (width == 2) {
            detach(column + 1, row);
            cell &tail = ref(column + 1, row);
            tail.glyph.clear();
            tail.tail = true;
        }
        column += width;
    }
    return column;
}

std::string cellGrid::rowText(int row) const
{
    std::string text;
    for (int column = 0; column < m_columns; ++column)
        if (!at(column, row).tail)
            text += at(column, row).glyph;
    return text;
}

} // namespace boxhost
