// Cells and glyphs: how text is split into what a terminal cell shows and how wide it is, and
// that a wide Glyph is never left half drawn.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "casename.h"
#include "cellgrid.h"
#include "cellmetrics.h"
#include "rowtext.h"

namespace {

using boxhost::CellGrid;
using boxhost::CellMetrics;
using boxhost::CellStyle;
using boxhost::Glyph;

class CellsTest : public testing::Test {
protected:
    CellsTest() { std::setlocale(LC_CTYPE, "C.UTF-8"); }

    // Flattens glyphs to strings, marking a width of 2 with "(2)", so that one list comparison
    // checks both the split and the widths.
    static std::vector<std::string> texts(const std::vector<Glyph> &glyphs)
    {
        std::vector<std::string> out;
        out.reserve(glyphs.size());
        for (const auto &g : glyphs)
            out.push_back(g.text + (g.width == 2 ? "(2)" : ""));
        return out;
    }

    CellMetrics m_unicode{true};
    CellMetrics m_ascii{false};
};

TEST_F(CellsTest, GlyphsOfUnicodeText)
{
    using List = std::vector<std::string>;
    EXPECT_EQ(texts(m_unicode.glyphs("ab")), (List{"a", "b"}));
    EXPECT_EQ(texts(m_unicode.glyphs("\xE6\x97\xA5x")), (List{"\xE6\x97\xA5(2)", "x"}));
    EXPECT_EQ(texts(m_unicode.glyphs("e\xCC\x81!")), (List{"e\xCC\x81", "!"}))
        << "a combining accent joins its letter";
    EXPECT_EQ(texts(m_unicode.glyphs("\xCC\x81")), (List{" \xCC\x81"})) << "a mark with no letter";
    // The literal is broken after the escape because "a" is a hex digit: written together, it
    // would be read as part of the \x number.
    EXPECT_EQ(texts(m_unicode.glyphs("\xFF"
                                     "a")),
              (List{"\xEF\xBF\xBD", "a"}));
    EXPECT_EQ(texts(m_unicode.glyphs("\xE6\x97"
                                     "a")),
              (List{"\xEF\xBF\xBD", "a"}))
        << "a sequence cut short is one unknown character, as in the display text";
    EXPECT_EQ(texts(m_unicode.glyphs("\x1B")), (List{"\xEF\xBF\xBD"})) << "never a control";
    // The wide character takes two columns and x one, at 8 units a column: 24.
    EXPECT_EQ(m_unicode.width(boxhost::TextRole::body, "\xE6\x97\xA5x"), 3 * 8);
    EXPECT_EQ(m_unicode.lineHeight(boxhost::TextRole::title), 16);
}

TEST_F(CellsTest, GlyphsWithoutUnicodeAreAscii)
{
    using List = std::vector<std::string>;
    EXPECT_EQ(texts(m_ascii.glyphs("\xC3\xA9\xE2\x80\xA6\xE6\x97\xA5")), (List{"?", "~", "?"}));
    EXPECT_EQ(m_ascii.width(boxhost::TextRole::body, "\xE6\x97\xA5x"), 2 * 8);
}

TEST_F(CellsTest, WideGlyphCutByTheClipLeavesABlank)
{
    CellGrid grid(10, 1);
    const auto wide = m_unicode.glyphs("a\xE6\x97\xA5\xE6\x97\xA5");
    // The clip covers columns 0 to 3, and the second wide glyph would need 3 and 4. The result is
    // still the full 1 + 2 + 2 = 5, not the 4 columns of the clip.
    EXPECT_EQ(grid.write(0, 0, wide, {{0, 0}, {4, 1}}), 5);
    // The row is 10 columns: one for a, two for the wide glyph, then 7 blanks.
    EXPECT_EQ(testsupport::rowText(grid, 0), "a\xE6\x97\xA5       ");
    EXPECT_EQ(grid.at(3, 0).glyph, " ") << "the half that would fit stays blank";
    EXPECT_FALSE(grid.at(3, 0).tail);
    EXPECT_FALSE(grid.at(4, 0).tail);
}

struct OverwriteCase {
    const char *name;
    int column;      // where one narrow Glyph lands on a wide one at columns 2 and 3
    std::string row; // what the row shows then
};

class Overwrite : public CellsTest, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(Overwrite, HalfAWideGlyphNeverStays)
{
    CellGrid grid(6, 1);
    grid.write(2, 0, m_unicode.glyphs("\xE6\x97\xA5"), grid.bounds());
    grid.write(GetParam().column, 0, m_unicode.glyphs("x"), grid.bounds());
    EXPECT_EQ(testsupport::rowText(grid, 0), GetParam().row);
    // Only column 3 can hold a tail, and only while the wide glyph is whole, which is the case
    // when x lands beside it at column 1. Landing on 2 or 3 must clear the tail mark as well as
    // the text.
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(grid.at(column, 0).tail,
                  column == 3 && GetParam().column != 2 && GetParam().column != 3)
            << "column " << column;
}

// Either hit blanks the untouched half: x at column 2 leaves column 3 blank, and x at column 3
// leaves column 2 blank.
INSTANTIATE_TEST_SUITE_P(Cells, Overwrite,
                         testing::Values(OverwriteCase{"onItsLead", 2, "  x   "},
                                         OverwriteCase{"onItsTail", 3, "   x  "},
                                         OverwriteCase{"beside", 1, " x\xE6\x97\xA5  "}),
                         testsupport::CaseName());

TEST_F(CellsTest, FillOverHalfAWideGlyphBlanksTheOtherHalf)
{
    CellGrid grid(6, 1);
    grid.write(2, 0, m_unicode.glyphs("\xE6\x97\xA5"), grid.bounds());
    // The rectangle is given as origin and size, so it covers columns 3 to 5 and hits only the
    // tail of the glyph at 2 and 3.
    grid.fill({{3, 0}, {3, 1}}, CellStyle::button);
    EXPECT_EQ(testsupport::rowText(grid, 0), "      ");
    // The lead loses its text but keeps its own style, as it lies outside the filled rectangle.
    EXPECT_EQ(grid.at(2, 0).style, CellStyle::desktop);
    EXPECT_EQ(grid.at(3, 0).style, CellStyle::button);
    EXPECT_FALSE(grid.at(3, 0).tail);
}

} // namespace
