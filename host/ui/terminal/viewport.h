#pragma once

#include "cellrect.h"

namespace boxhost {

// Places the box screen on the terminal. It is centred on a larger terminal, and shifted on a
// smaller one so that the windows stay in view.
class viewport {
public:
    // required is the part of the screen that must be visible. It may be empty.
    viewport(int screenColumns, int screenRows, const cellRect &required, int columns, int rows);

    bool fits() const { return m_fits; }
    // The offsets convert a screen position to a terminal position. They are valid only if fits().
    int columnOffset() const { return m_columnOffset; }
    int rowOffset() const { return m_rowOffset; }
    cellRect shown() const { return m_shown; }

private:
    bool m_fits = true;
    int m_columnOffset = 0;
    int m_rowOffset = 0;
    cellRect m_shown;
};

} // namespace boxhost
