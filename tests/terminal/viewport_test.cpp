// Where the box screen sits on terminals of every size, and when the window cannot be seen whole.
#include <gtest/gtest.h>

#include <string>

#include "casename.h"
#include "viewport.h"

namespace {

using boxhost::CellRect;
using boxhost::Viewport;

// The usual window: 64 x 24 cells at (12, 6) of the 90 x 36 screen.
const CellRect window{{12, 6}, {64, 24}};

// keep is the part of the 90 x 36 screen that must stay visible on a terminal of columns x rows.
// The offsets are added to a screen position to get its terminal position; they are not compared
// when fits is false.
struct PlaceCase {
    const char *name;
    int columns, rows;
    CellRect keep;
    bool fits;
    int columnOffset, rowOffset;
};

class Placing : public testing::TestWithParam<PlaceCase> {};

TEST_P(Placing, KeepsTheWindowInView)
{
    const PlaceCase &c = GetParam();
    const Viewport view(90, 36, c.keep, c.columns, c.rows);
    ASSERT_EQ(view.fits(), c.fits);
    if (!c.fits)
        return;
    EXPECT_EQ(view.columnOffset(), c.columnOffset);
    EXPECT_EQ(view.rowOffset(), c.rowOffset);
    if (!boxhost::isEmpty(c.keep)) {
        EXPECT_GE(c.keep.left() + view.columnOffset(), 0);
        EXPECT_LE(c.keep.right() + view.columnOffset(), c.columns);
        EXPECT_GE(c.keep.top() + view.rowOffset(), 0);
        EXPECT_LE(c.keep.bottom() + view.rowOffset(), c.rows);
    }
}

// On a smaller terminal the window is centred, but the shift stops at the screen's edge: 80
// columns give (80 - 64) / 2 - 12 = -4, while windowAtTheEdge would give (70 - 30) / 2 - 60 = -40
// and is held at 70 - 90 = -20. A larger terminal, or an empty keep, centres the screen: (41 - 36)
// / 2 = 2 and (5 - 36) / 2 = -15, both rounded towards zero.
INSTANTIATE_TEST_SUITE_P(
    Terminal, Placing,
    testing::Values(PlaceCase{"wholeScreen", 90, 36, window, true, 0, 0},
                    PlaceCase{"largerIsCentred", 100, 41, window, true, 5, 2},
                    PlaceCase{"classicTerminal", 80, 24, window, true, -4, -6},
                    PlaceCase{"justTheWindow", 64, 24, window, true, -12, -6},
                    PlaceCase{"oneColumnShort", 63, 40, window, false, 0, 0},
                    PlaceCase{"oneRowShort", 100, 23, window, false, 0, 0},
                    PlaceCase{"windowAtTheEdge", 70, 36, CellRect{{60, 0}, {30, 10}}, true, -20, 0},
                    PlaceCase{"noWindowYet", 10, 5, CellRect{}, true, -40, -15}),
    testsupport::CaseName());

} // namespace
