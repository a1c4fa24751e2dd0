// The box screen in character cells: where the parts of a window land, which look each cell
// gets, and that nothing a script prints can reach the terminal as anything but visible text.
#include <string>
#include <vector>

#include "casename.h"
#include "painterfixture.h"
#include "rowtext.h"

namespace {

using boxhost::CellGrid;
using boxhost::CellStyle;

// The usual window in cells: 508 x 386 pixels at (100, 100), a cell being 8 x 16 pixels.
constexpr int windowLeft = 12, windowRight = 75, titleRow = 7, clientTop = 8, lastRow = 29;

TEST_F(PainterTest, WindowFrameTitleAndClientAreaHaveTheirCells)
{
    const CellGrid grid = paint();
    // At 8 x 16 pixels a cell, 90 x 36 cells make a screen of 720 x 576 pixels.
    ASSERT_EQ(grid.columns(), 90);
    ASSERT_EQ(grid.rows(), 36);

    EXPECT_EQ(textAt(grid, 14, titleRow), "GPRS gprslink.example.org");
    // The title bar takes two rows and its text stands in the lower one, titleRow.
    for (int row : {6, 7})
        EXPECT_EQ(grid.at(40, row).style, CellStyle::title) << "row " << row;
    for (int row = clientTop; row <= lastRow; ++row) {
        EXPECT_EQ(grid.at(windowLeft, row).style, CellStyle::frame) << "row " << row;
        EXPECT_EQ(grid.at(windowRight, row).style, CellStyle::frame) << "row " << row;
        EXPECT_EQ(grid.at(windowLeft + 1, row).style, CellStyle::client) << "row " << row;
    }
    // One cell beyond the window on each of its four sides must be desktop. On the right, (100 +
    // 508) / 8 = 76 is the first column outside, so windowRight is 75.
    EXPECT_EQ(grid.at(windowLeft - 1, 10).style, CellStyle::desktop);
    EXPECT_EQ(grid.at(windowRight + 1, 10).style, CellStyle::desktop);
    EXPECT_EQ(grid.at(40, 5).style, CellStyle::desktop);
    EXPECT_EQ(grid.at(40, lastRow + 1).style, CellStyle::desktop);
    // Columns 12 to 75 inclusive are 64 cells, the narrowest terminal that the key tests start
    // boxhost on.
    EXPECT_EQ(boxhost::TerminalPainter::windowCells(
                  ScreenLayout(boxhost::CellMetrics(true)).layOut({&m_window}))
                  .width(),
              64);
}

TEST_F(PainterTest, ButtonsShowTheirKeyAndTheFocus)
{
    // The number is the left edge in pixels inside the client area, which starts at x = 104 on the
    // screen. So 10 becomes 114 / 8 = 14.25, cell 14, and 150 becomes 254 / 8 = 31.75, cell 32.
    auto *abort = button(10, "abort", "red");
    button(150, "close", "green");
    m_window.setFocus(abort);
    const CellGrid grid = paint();

    // Abort takes cells 14 to 29 of rows 25 to 27, and close cells 32 to 47.
    EXPECT_EQ(grid.at(14, 25).style, CellStyle::focus);
    EXPECT_EQ(grid.at(29, 27).style, CellStyle::focus);
    EXPECT_EQ(grid.at(32, 25).style, CellStyle::button);
    // The key's letter sits one cell in from the button's left edge, on the middle of its three
    // rows, and keeps its colour even on the focused button.
    EXPECT_EQ(grid.at(15, 26).style, CellStyle::keyRed);
    EXPECT_EQ(grid.at(15, 26).glyph, "r");
    EXPECT_EQ(grid.at(33, 26).style, CellStyle::keyGreen);
    EXPECT_EQ(grid.at(33, 26).glyph, "g");
    EXPECT_NE(testsupport::rowText(grid, 26).find("abort"), std::string::npos);
    EXPECT_NE(testsupport::rowText(grid, 26).find("close"), std::string::npos);

    // A grid is a picture of one moment, so the change of focus shows after painting again.
    m_window.setFocus(nullptr);
    EXPECT_EQ(paint().at(14, 25).style, CellStyle::button) << "no focus, no highlight";
}

TEST_F(PainterTest, LabelLinesTakeARowEachAndStayAboveTheButtons)
{
    std::string text = "Status:\nconnecting.";
    for (int i = 1; i <= 30; ++i)
        text += "\nline " + std::to_string(i);
    // The label's lower edge, 132 + 10 + 270 = 412 pixels, falls in row 25, where the button
    // begins; its text must end a row earlier.
    label(ePoint{10, 10}, eSize{480, 270}, text, eLabel::flagWrap);
    button(10, "abort", "red");
    const CellGrid grid = paint();

    EXPECT_EQ(textAt(grid, 15, 9), "\xE2\x80\xA6") << "the lines left out above";
    EXPECT_EQ(textAt(grid, 15, 24), "line 30") << "the newest line in sight";
    EXPECT_EQ(textAt(grid, 15, 23), "line 29");
    EXPECT_NE(testsupport::rowText(grid, 26).find("abort"), std::string::npos)
        << "drawn over the label";
}

TEST_F(PainterTest, CheckBoxShowsItsState)
{
    auto *box = checkbox(0);
    // textAt() stops at two blanks in a row, so the single blank inside "[ ]" does not cut the
    // text short.
    EXPECT_EQ(textAt(paint(), 15, 10), "[ ] Enable demand GPRS");
    box->setCheck(1);
    m_window.setFocus(box);
    const CellGrid grid = paint();
    EXPECT_EQ(textAt(grid, 15, 10), "[x] Enable demand GPRS");
    EXPECT_EQ(grid.at(15, 10).style, CellStyle::focus);
}

TEST_F(PainterTest, StatusBarShowsTheHelpOfTheFocus)
{
    auto *close = button(10, "close", "green");
    statusBar();
    m_window.setFocus(close);
    const CellGrid grid = paint();
    EXPECT_EQ(textAt(grid, 14, lastRow), "help of close");
    // The bar covers the row above its text as well.
    EXPECT_EQ(grid.at(14, 28).style, CellStyle::bar);
}

TEST_F(PainterTest, HiddenWidgetLeavesTheClientArea)
{
    auto *abort = button(10, "abort", "red");
    abort->hide();
    const CellGrid grid = paint();
    // Cells 14 to 29 are those a visible button at this place takes; hiding it must give all of
    // them back to the client area, background included.
    for (int column = 14; column < 30; ++column)
        EXPECT_EQ(grid.at(column, 26).style, CellStyle::client) << "column " << column;
    EXPECT_EQ(testsupport::rowText(grid, 26).find("abort"), std::string::npos);
}

// Every glyph is text a terminal shows as it stands: valid UTF-8 holding no control character
// (C0, DEL or C1), nor a mark that reorders what follows.
::testing::AssertionResult onlyShowableText(const CellGrid &grid)
{
    for (int row = 0; row < grid.rows(); ++row)
        for (int column = 0; column < grid.columns(); ++column) {
            const std::string &g = grid.at(column, row).glyph;
            for (std::size_t i = 0; i < g.size(); ++i) {
                const auto byte = static_cast<unsigned char>(g[i]);
                // In UTF-8 the C1 controls are C2 80 to C2 9F. From C2 A0 on come ordinary
                // characters, so C2 alone is no reason to fail.
                const bool c1 =
                    byte == 0xC2 && i + 1 < g.size() && static_cast<unsigned char>(g[i + 1]) < 0xA0;
                // U+202E and U+2066. Near the end of the glyph compare() takes the bytes that are
                // left, so a short remainder simply does not match.
                const bool reorders =
                    g.compare(i, 3, "\xE2\x80\xAE") == 0 || g.compare(i, 3, "\xE2\x81\xA6") == 0;
                // FF, FE, C0 and C1 occur nowhere in valid UTF-8.
                if (byte < 0x20 || byte == 0x7F || c1 || reorders || byte == 0xFF || byte == 0xFE ||
                    byte == 0xC0 || byte == 0xC1)
                    return ::testing::AssertionFailure()
                           << "cell " << column << "," << row << " holds byte " << int(byte);
            }
            // A tail is the second cell of a wide character and has an empty glyph; every other
            // cell needs one, if just a blank. A cell that breaks this would shift the rest of its
            // row.
            if (grid.at(column, row).tail != g.empty())
                return ::testing::AssertionFailure()
                       << "cell " << column << "," << row << " is neither a glyph nor a tail";
        }
    return ::testing::AssertionSuccess();
}

struct UnsafeCase {
    const char *name;
    std::string bytes; // what a script printed
    std::string shown; // what the viewer sees of it instead
};

class UnsafeOutput : public PainterTest, public testing::WithParamInterface<UnsafeCase> {};

TEST_P(UnsafeOutput, ShowsAsVisibleTextInsideItsLabel)
{
    // Text on both sides of the bytes shows that they swallow nothing: a cut sequence, for one,
    // must leave the blank and "end" after it alone.
    label(ePoint{10, 10}, eSize{480, 270}, "out: " + GetParam().bytes + " end", eLabel::flagWrap);
    const CellGrid grid = paint();
    EXPECT_TRUE(onlyShowableText(grid));
    EXPECT_EQ(textAt(grid, 15, 9), "out: " + GetParam().shown + " end");
    for (int row = clientTop; row <= lastRow; ++row)
        EXPECT_EQ(grid.at(windowRight, row).style, CellStyle::frame) << "the frame is whole";
    EXPECT_EQ(textAt(grid, 14, titleRow), "GPRS gprslink.example.org") << "the title stands";
}

// Control characters appear in caret form (1B as ^[, 7F as ^?), encoded C1 and reordering marks as
// their number in angle brackets, and broken UTF-8 as U+FFFD: four for FF FE C0 AF, but one for
// the cut E2 82. Literals are split after a hex escape where the next character is a hex digit,
// since "\x9b2J" would read the 2 as part of the escape.
INSTANTIATE_TEST_SUITE_P(Terminal, UnsafeOutput,
                         testing::Values(UnsafeCase{"clearScreen", "\033[2J\033[H", "^[[2J^[[H"},
                                         UnsafeCase{"setTitle", "\033]0;pwned\007", "^[]0;pwned^G"},
                                         UnsafeCase{"colour", "\033[31mred", "^[[31mred"},
                                         UnsafeCase{"backspaceAndDelete", "ab\b\x7f", "ab^H^?"},
                                         UnsafeCase{"carriageReturnInside", "over\rwrite",
                                                    "over^Mwrite"},
                                         UnsafeCase{"rawC1Byte",
                                                    "\x9b"
                                                    "2J",
                                                    "\xEF\xBF\xBD"
                                                    "2J"},
                                         UnsafeCase{"encodedC1",
                                                    "\xC2\x9B"
                                                    "2J",
                                                    "<9B>2J"},
                                         UnsafeCase{"invalidUtf8", "\xff\xfe\xC0\xAF",
                                                    "\xEF\xBF\xBD\xEF\xBF\xBD"
                                                    "\xEF\xBF\xBD\xEF\xBF\xBD"},
                                         UnsafeCase{"cutSequence", "\xE2\x82", "\xEF\xBF\xBD"},
                                         UnsafeCase{"reorderingMark",
                                                    "abc\xE2\x80\xAE"
                                                    "def",
                                                    "abc<U+202E>def"}),
                         testsupport::CaseName());

TEST_F(PainterTest, WideCharactersTakeTwoCellsAndNeverStickOutOfTheirLabel)
{
    // Seven cells of text in a label with room for six: the layout cuts it by the cells' measure.
    auto *l = label(ePoint{10, 10}, eSize{4 + 48 + 4, 40}, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E!");
    const CellGrid grid = paint();
    EXPECT_TRUE(onlyShowableText(grid));
    // Two wide characters and the mark take 2 + 2 + 1 = 5 cells. A third would make 7, one more
    // than there is room for, so the sixth cell stays empty.
    EXPECT_EQ(textAt(grid, 15, 9), "\xE6\x97\xA5\xE6\x9C\xAC\xE2\x80\xA6");
    EXPECT_TRUE(grid.at(16, 9).tail);
    // The label's place on the screen: the client area's corner (104, 132) plus its own (10, 10).
    // The loop starts at right(), the first column past the label, and stops short of the frame.
    const auto label = boxhost::TerminalPainter::cellsOf(eRect(ePoint{114, 142}, l->getSize()));
    for (int column = label.right(); column < windowRight; ++column)
        EXPECT_EQ(grid.at(column, 9).glyph, " ") << "column " << column;
}

TEST_F(PainterTest, WithoutUnicodeEveryGlyphIsAscii)
{
    label(ePoint{10, 10}, eSize{100, 40},
          "caf\xC3\xA9 \xE6\x97\xA5 and a line far too long to fit");
    // The flag reaches the layout too, through the painter's metrics, so the mark for cut text is
    // chosen there as "~".
    const CellGrid grid = paint(false);
    for (int row = 0; row < grid.rows(); ++row)
        for (int column = 0; column < grid.columns(); ++column)
            for (char c : grid.at(column, row).glyph)
                ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "cell " << column << "," << row;
    // A character becomes one "?" however many bytes it has, two for the first and three for the
    // second. The line fills the 11 cells that fit between the label's margins, (100 - 8) / 8 =
    // 11.5.
    EXPECT_EQ(textAt(grid, 15, 9), "caf? ? and~");
}

} // namespace
