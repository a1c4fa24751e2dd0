// The one rule for fitting text into a width: wrap at blanks, break only words too long for a
// line, cut with an ellipsis; the same for cells and for font metrics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixedmetrics.h"
#include "picturepainter.h"
#include "textfitter.h"

namespace {

using boxhost::TextFitter;
using boxhost::TextRole;
using Lines = std::vector<std::string>;

using painttest::ellipsis;

struct WrapCase {
    const char *name;
    std::string text;
    int widthInCharacters;
    Lines expected;
};

class WrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, WrapsAsTheRuleSays)
{
    const painttest::FixedMetrics cells(8, 16);
    const TextFitter fitter(cells, TextRole::body, GetParam().widthInCharacters * 8);
    EXPECT_EQ(fitter.wrap(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, WrapTest,
    testing::Values(
        WrapCase{"fitsWhole", "dialling", 10, {"dialling"}},
        WrapCase{
            "breaksAtTheLastBlankThatFits", "ppp up and running", 10, {"ppp up and", "running"}},
        WrapCase{"exactFitStaysOnOneLine", "0123456789", 10, {"0123456789"}},
        WrapCase{"blanksAtABreakVanish", "abc    defghij", 6, {"abc", "defghi", "j"}},
        WrapCase{"blanksInsideALineStay", "a  b", 10, {"a  b"}},
        WrapCase{"leadingBlanksIndent", "  local 10.64.0.1", 10, {"  local", "10.64.0.1"}},
        WrapCase{"longWordIsBrokenWhereTheLineIsFull",
                 "x 0123456789abcdef",
                 8,
                 {"x", "01234567", "89abcdef"}},
        WrapCase{"multibyteCharactersAreNeverSplit",
                 "\xC3\xA9\xC3\xA9\xC3\xA9",
                 2,
                 {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        WrapCase{"emptyLineIsOneEmptyLine", "", 10, {""}},
        WrapCase{"blankLineShowsNothing", "     ", 10, {""}},
        WrapCase{"tooNarrowForAnythingStillProgresses", "abc", 0, {"a", "b", "c"}}),
    [](const testing::TestParamInfo<WrapCase> &c) { return std::string(c.param.name); });

struct CutCase {
    const char *name;
    std::string text;
    int widthInCharacters;
    std::string expected;
};

class CutTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutTest, CutsAsTheRuleSays)
{
    const painttest::FixedMetrics cells(8, 16);
    const TextFitter fitter(cells, TextRole::body, GetParam().widthInCharacters * 8);
    EXPECT_EQ(fitter.cut(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, CutTest,
    testing::Values(CutCase{"fitsWhole", "close", 5, "close"},
                    CutCase{"tooLongEndsInAnEllipsis", "abort connection", 8, "abort c" + ellipsis},
                    CutCase{"noBlankBeforeTheEllipsis", "abc def", 5, "abc" + ellipsis},
                    CutCase{"roomForTheEllipsisAlone", "abc", 1, ellipsis},
                    CutCase{"noRoomAtAll", "abc", 0, ""}),
    [](const testing::TestParamInfo<CutCase> &c) { return std::string(c.param.name); });

// A script may print a megabyte without a line feed: fitting it must cost a few measurements of
// short texts, not one measurement per character nor one of the whole line.
TEST(TextFitter, AHugeLineCostsLittleToFit)
{
    const painttest::FixedMetrics cells(8, 16);
    const TextFitter fitter(cells, TextRole::body, 480);
    const std::string huge(1 << 20, 'x');

    EXPECT_EQ(fitter.cut(huge), std::string(59, 'x') + ellipsis);
    EXPECT_LT(cells.calls, 64u);
    EXPECT_LE(cells.longest, 482u);

    cells.calls = 0;
    const std::string words = [] {
        std::string text;
        while (text.size() < 4096)
            text += "lcp ";
        return text;
    }();
    const auto wrapped = fitter.wrap(words);
    EXPECT_EQ(wrapped.size(), (4096 / 4 + 14) / 15);
    EXPECT_LE(cells.longest, 482u);
}

// The picture font kerns and rounds, so the width of two words set together need not be the sum
// of theirs: wrapping by the sums must still break exactly where measuring each candidate line
// whole breaks, at every width.
TEST(TextFitter, InThePictureFontSummedWidthsBreakWhereWholeLinesDo)
{
    const boxhost::PicturePainter painter;
    const boxhost::TextMetrics &font = painter.metrics();
    const std::vector<std::string> texts = {
        "pppd: local IP address 10.64.17.3 remote IP address 10.64.64.64",
        "AT+CGDCONT=1,\"IP\",\"internet.T-Mobile.AV\" OK Wait, To LT VA Ty.",
        "  Vodafone WAWA Te Yo ff fi fl ffi -- .,;:!? \xC3\xA9t\xC3\xA9 "
        "\xE2\x80\x9Cquoted\xE2\x80\x9D",
        "sent [LCP ConfReq id=0x1 <asyncmap 0x0> <magic 0x2d8a7c31> <pcomp> <accomp>]",
    };
    for (const std::string &text : texts)
        for (int width = 60; width <= 480; width += 3) {
            SCOPED_TRACE(text + " at " + std::to_string(width));
            const TextFitter fitter(font, TextRole::body, width);
            // Greedy wrapping that measures every candidate line whole, at widths where no
            // word needs breaking.
            Lines expected;
            std::string current;
            bool atStart = true;
            bool wordTooWide = false;
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t start = text.find_first_not_of(' ', at);
                if (start == std::string::npos)
                    break;
                const std::size_t end = std::min(text.find(' ', start), text.size());
                const std::string piece = text.substr(at, end - at);
                const std::string word = text.substr(start, end - start);
                at = end;
                wordTooWide = wordTooWide || fitter.width(word) > width;
                const bool joinable = !current.empty() || atStart;
                atStart = false;
                if (joinable && fitter.width(current + piece) <= width) {
                    current += piece;
                    continue;
                }
                if (!current.empty())
                    expected.push_back(current);
                current = word;
            }
            expected.push_back(current);
            if (!wordTooWide) {
                EXPECT_EQ(fitter.wrap(text), expected);
            }
        }
}

} // namespace
