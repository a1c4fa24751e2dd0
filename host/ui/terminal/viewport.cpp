#include "viewport.h"

#include <algorithm>

namespace boxhost {
namespace {

struct AxisPlacement {
    bool fits;
    int offset;
};

AxisPlacement placeOnAxis(int screenLength, int requiredStart, int requiredLength,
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
    return {true, -first};
}

} // namespace

Viewport::Viewport(int screenColumns, int screenRows, const CellRect &required, int columns,
                   int rows)
{
    const CellRect screen({0, 0}, {screenColumns, screenRows});
    const CellRect onScreen = intersect(required, screen);
    const AxisPlacement across =
        placeOnAxis(screenColumns, onScreen.left(), onScreen.width(), columns);
    const AxisPlacement down = placeOnAxis(screenRows, onScreen.top(), onScreen.height(), rows);
    m_fits = across.fits && down.fits;
    m_columnOffset = across.offset;
    m_rowOffset = down.offset;
    m_shown = intersect({{-m_columnOffset, -m_rowOffset}, {columns, rows}}, screen);
}

} // namespace boxhost
