/*
 * Works out how to shift the box screen on a terminal of another size. Columns and rows are placed
 * independently by the same rule, and the screen fits only if both do.
 */
#include "viewport.h"

#include <algorithm>

namespace boxhost {
namespace {

struct axisPlacement {
    bool fits;
    int offset;
};

axisPlacement placeOnAxis(int screenLength, int requiredStart, int requiredLength,
                          int terminalLength)
{
    if (terminalLength >= screenLength)
        return {true, (terminalLength - screenLength) / 2};
    if (requiredLength > terminalLength)
        return {false, 0};
    if (requiredLength <= 0)
        return {true, -std::max(0, (screenLength - terminalLength) / 2)};
    // Centre the required part, but leave no gap at an edge of the screen.
    const int first = std::clamp(requiredStart - (terminalLength - requiredLength) / 2, 0,
                                 screenLength - terminalLength);
    // A 90-cell screen on 80 cells, with 30 required from 50, gives 50 - 25 = 25, clamped to 10.
    // The offset is -10, and cells 10 to 89 show.
    return {true, -first};
}

} // namespace

viewport::viewport(int screenColumns, int screenRows, const cellRect &required, int columns,
                   int rows)
{
    // Required cells outside the screen can never be shown, so they must not count against the
    // fit.
    const cellRect onScreen = cellRect::intersect(required, {0, 0, screenColumns, screenRows});
    const axisPlacement across =
        placeOnAxis(screenColumns, onScreen.column, onScreen.columns, columns);
    const axisPlacement down = placeOnAxis(screenRows, onScreen.row, onScreen.rows, rows);
    m_fits = across.fits && down.fits;
    m_columnOffset = across.offset;
    m_rowOffset = down.offset;
    // This is the terminal's area in screen positions, hence the negated offsets.
    m_shown = cellRect::intersect({-m_columnOffset, -m_rowOffset, columns, rows},
                                  {0, 0, screenColumns, screenRows});
}

} // namespace boxhost
