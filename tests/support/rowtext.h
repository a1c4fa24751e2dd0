// What a row of the terminal's cells reads as, for tests that look at the screen.
#pragma once

#include <string>

#include "cellgrid.h"

namespace testsupport {

inline std::string rowText(const boxhost::CellGrid &grid, int row)
{
    std::string text;
    for (int column = 0; column < grid.columns(); ++column)
        if (!grid.at(column, row).tail)
            text += grid.at(column, row).glyph;
    return text;
}

} // namespace testsupport
