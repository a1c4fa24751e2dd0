/*
 * A rectangle of character cells given by its origin and size, with helpers to intersect and unite
 * two of them.
 */
#pragma once

#include <algorithm>

namespace boxhost {

// As with eRect, right and bottom are exclusive.
struct CellRect {
    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;

    int right() const { return column + columns; }
    int bottom() const { return row + rows; }
    bool empty() const { return columns <= 0 || rows <= 0; }

    static CellRect intersect(const CellRect &a, const CellRect &b)
    {
        const int left = std::max(a.column, b.column), top = std::max(a.row, b.row);
        const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
        // Rectangles that do not meet give size 0, not a negative size: columns 0 to 4 and 6 to 8
        // give left 6, right 4 and so 0 columns.
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    // Returns the bounding rectangle. An empty operand is ignored.
    static CellRect unite(const CellRect &a, const CellRect &b)
    {
        // Otherwise an empty rectangle at 0, 0 would stretch the result to the origin.
        if (a.empty())
            return b;
        if (b.empty())
            return a;
        const int left = std::min(a.column, b.column), top = std::min(a.row, b.row);
        const int right = std::max(a.right(), b.right()), bottom = std::max(a.bottom(), b.bottom());
        return {left, top, right - left, bottom - top};
    }
};

} // namespace boxhost
