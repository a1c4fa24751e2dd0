// Captions fitted to their widget before they are cut: closer letters, a smaller size, both, two
// lines of the smaller size where the widget is tall enough, and a cut only after all of these;
// a measure that cannot set text otherwise (the terminal's cells) cuts at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captionfit.h"
#include "fixedmetrics.h"

namespace {

using boxhost::TextFit;
using boxhost::TextRole;

using painttest::ellipsis;

// Every character 10 pixels wide, 9 condensed, 8 small, 7 small and condensed; lines of 20
// pixels, 16 small.
class FittingMetrics : public painttest::FixedMetrics {
public:
    // The base gets the same 10 and 20 that the overrides below give for the normal fit, so plain
    // and fitted measurements agree.
    FittingMetrics() : FixedMetrics(10, 20) {}
    int fittedWidth(TextRole, TextFit fit, const std::string &text) const override
    {
        // The numeric value of the fit is the index, so the entries have to stay in the order of
        // TextFit's enumerators, and a new enumerator needs an entry of its own.
        const int perCharacter[] = {10, 9, 8, 7};
        return static_cast<int>(countCharacters(text)) * perCharacter[static_cast<int>(fit)];
    }
    int fittedLineHeight(TextRole, TextFit fit) const override
    {
        // Condensing narrows the letters but leaves the line height alone. Two small lines take 32
        // pixels, which go into a height of 40 but not into one of 30.
        return fit == TextFit::small || fit == TextFit::smallCondensed ? 16 : 20;
    }
};

struct CaptionCase {
    const char *name;
    std::string text;
    int height;                     // of the area, 87 pixels wide
    std::vector<std::string> lines; // as shown
    // One value for the whole caption: the test expects it of each line, even where only the last
    // line is cut.
    TextFit fit;
};

class CaptionFit : public testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionFit, FitsBeforeItIsCut)
{
    const CaptionCase &c = GetParam();
    const FittingMetrics metrics;
    // The corner lies away from 0,0, so a result that leaves out the area's own position fails the
    // checks on the origins.
    const eRect area(ePoint{100, 200}, eSize{87, c.height});
    const auto lines = boxhost::fitCaption(metrics, TextRole::body, area, c.text, true);
    std::vector<std::string> texts;
    for (const auto &line : lines) {
        texts.push_back(line.text);
        EXPECT_EQ(line.fit, c.fit) << line.text;
        EXPECT_LE(line.width, 87) << line.text;
        // The odd pixel is dropped by the integer division: "close" is 50 wide, (87 - 50) / 2 is
        // 18, so it starts at 118.
        EXPECT_EQ(line.origin.x, 100 + (87 - line.width) / 2) << "centred: " << line.text;
    }
    EXPECT_EQ(texts, c.lines);
    const int lineHeight = metrics.fittedLineHeight(TextRole::body, c.fit);
    // This has to stop the test on an empty result, because front() below needs a line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().origin.y,
              200 + (c.height - lineHeight * static_cast<int>(lines.size())) / 2)
        << "the block is centred in the height";
}

// Nine characters need 90 pixels, or 81 condensed; ten need 80 small; twelve need 84 small and
// condensed. "Verbindung trennen" would need 126 even then, so it is split into lines of 80 and
// 56. A cut caption goes back to the normal fit: seven letters and the ellipsis make 80.
INSTANTIATE_TEST_SUITE_P(
    Caption, CaptionFit,
    testing::Values(
        CaptionCase{"fitsAsItIs", "close", 40, {"close"}, TextFit::normal},
        CaptionCase{"closerLetters", "Abbrechen", 40, {"Abbrechen"}, TextFit::condensed},
        CaptionCase{"smaller", "abcdefghij", 40, {"abcdefghij"}, TextFit::small},
        CaptionCase{
            "smallerAndCloser", "abcdefghijkl", 40, {"abcdefghijkl"}, TextFit::smallCondensed},
        CaptionCase{
            "twoSmallerLines", "Verbindung trennen", 40, {"Verbindung", "trennen"}, TextFit::small},
        CaptionCase{"twoLinesTheSecondCut",
                    "aaaa bbbb cccc dddd eeee ffff",
                    40,
                    {"aaaa bbbb", "cccc dddd e" + ellipsis},
                    TextFit::smallCondensed},
        CaptionCase{"noRoomForTwoLinesCuts",
                    "Verbindung trennen",
                    30,
                    {"Verbind" + ellipsis},
                    TextFit::normal},
        CaptionCase{"aWordIsNeverBrokenOverTwoLines",
                    "Verbindungsaufbau",
                    40,
                    {"Verbind" + ellipsis},
                    TextFit::normal}),
    [](const testing::TestParamInfo<CaptionCase> &c) { return std::string(c.param.name); });

// The height of 40 would hold two small lines, yet the caption stays on one. With false as the
// last argument it also starts at the left edge, where centring 80 in 87 would give 3.
TEST(CaptionFitInCells, ACaptionTooWideIsCutAtOnce)
{
    const painttest::FixedMetrics cells(10, 20);
    const eRect area(ePoint{0, 0}, eSize{87, 40});
    const auto lines =
        boxhost::fitCaption(cells, TextRole::body, area, "Verbindung trennen", false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Verbind" + ellipsis);
    EXPECT_EQ(lines[0].fit, TextFit::normal);
    EXPECT_EQ(lines[0].origin.x, 0);
}

} // namespace
