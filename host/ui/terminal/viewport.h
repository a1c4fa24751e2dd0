#pragma once

#include "cellgrid.h"

namespace boxhost {

// Places the box screen on the terminal. It is centred on a larger terminal, and shifted on a
// smaller one so that the windows stay in view.
class Viewport {
public:
    // required is the part of the screen that must be visible. It may be empty.
    Viewport(int screenColumns, int screenRows, const CellRect &required, int columns, int rows);

    bool fits() const { return m_fits; }
    // The offsets convert a screen position to a terminal position. They are valid only if fits().
    int columnOffset() const { return m_columnOffset; }
    int rowOffset() const { return m_rowOffset; }
    CellRect shown() const { return m_shown; }

private:
    bool m_fits = true;
    int m_columnOffset = 0;
    int m_rowOffset = 0;
    CellRect m_shown;
};

} // namespace boxhost
