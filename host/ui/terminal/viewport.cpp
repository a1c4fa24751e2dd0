#include "viewport.h"

#include <algorithm>

namespace boxhost {
namespace {

struct axis {
    bool fits;
    int offset;
};

// Along one axis: the screen (length cells) on a terminal of size cells, keeping
// [keepStart, keepStart + keepLength) in view.
axis place(int length, int keepStart, int keepLength, int size)
{
    if (size >= length)
        return {true, (size - length) / 2};
    if (keepLength > size)
        return {false, 0};
    if (keepLength <= 0)
        return {true, -std::max(0, (length - size) / 2)};
    // The kept part in the middle of the terminal, but no screen edge pulled inwards.
    const int first = std::clamp(keepStart - (size - keepLength) / 2, 0, length - size);
    return {true, -first};
}

} // namespace

viewport::viewport(int screenColumns, int screenRows, const cellRect &keep, int columns, int rows)
{
    const cellRect kept = cellRect::intersect(keep, {0, 0, screenColumns, screenRows});
    const axis across = place(screenColumns, kept.column, kept.columns, columns);
    const axis down = place(screenRows, kept.row, kept.rows, rows);
    m_fits = across.fits && down.fits;
    m_columnOffset = across.offset;
    m_rowOffset = down.offset;
    m_shown = cellRect::intersect({-m_columnOffset, -m_rowOffset, columns, rows},
                                  {0, 0, screenColumns, screenRows});
}

} // namespace boxhost
