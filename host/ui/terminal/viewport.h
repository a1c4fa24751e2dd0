// Where the box screen sits on a terminal of some size: centred where the terminal is larger,
// shifted where it is smaller so that the windows stay in view, and whether they fit at all.
#pragma once

#include "cellrect.h"

namespace boxhost {

class viewport {
public:
    // Places a screen of screenColumns x screenRows cells, of which keep (screen cells; empty
    // when there is nothing to keep) must be seen whole, on a terminal of columns x rows.
    viewport(int screenColumns, int screenRows, const cellRect &keep, int columns, int rows);

    // The terminal shows keep whole.
    bool fits() const { return m_fits; }
    // Add to a screen cell's position to get the terminal's; only meaningful when fits().
    int columnOffset() const { return m_columnOffset; }
    int rowOffset() const { return m_rowOffset; }
    // The screen cells the terminal shows.
    cellRect shown() const { return m_shown; }

private:
    bool m_fits = true;
    int m_columnOffset = 0;
    int m_rowOffset = 0;
    cellRect m_shown;
};

} // namespace boxhost
