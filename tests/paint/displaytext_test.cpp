// What a script's bytes look like on the screen: safe, visible, and otherwise unchanged.
#include <gtest/gtest.h>

#include <glib.h>

#include <random>
#include <string>

#include "displaytext.h"

namespace {

using boxhost::displayLine;

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The other two are std::string because the bytes may contain a NUL.
struct ShownAs {
    const char *name;
    std::string bytes;
    std::string shown;
};

class DisplayLineTest : public testing::TestWithParam<ShownAs> {};

TEST_P(DisplayLineTest, ShowsTheBytesSafely)
{
    EXPECT_EQ(displayLine(GetParam().bytes), GetParam().shown);
}

const std::string fffd = "\xEF\xBF\xBD";

// Literals are split after some hex escapes because an escape swallows every hex digit that
// follows: "\x07c" would be one character. The case with a NUL passes its length, 6, or the string
// would end at the NUL. A tab fills up to the next multiple of eight columns, so "a" gets seven
// spaces and "12345678" gets eight. A sequence merely cut short gives one replacement, while bytes
// that can never form a character give one each.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DisplayLineTest,
    testing::Values(ShownAs{"plainText", "SIM ready", "SIM ready"},
                    ShownAs{"utf8IsKept", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB6",
                            "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB6"},
                    ShownAs{"escapeSequenceIsVisible", "\x1b[31mred\x1b[0m", "^[[31mred^[[0m"},
                    ShownAs{"crlfLineEndIsDropped", "connected\r", "connected"},
                    ShownAs{"carriageReturnInsideIsVisible", "50%\r100%", "50%^M100%"},
                    ShownAs{"nulAndBellAndDel",
                            std::string("a\0b\x07"
                                        "c\x7f",
                                        6),
                            "a^@b^Gc^?"},
                    ShownAs{"tabsReachTheNextStop", "a\tb\tc", "a       b       c"},
                    ShownAs{"tabAtAStopIsAWholeStop", "12345678\tx", "12345678        x"},
                    ShownAs{"strayBytesAreReplacedOneEach",
                            "a\xFF\xFE"
                            "b",
                            "a" + fffd + fffd + "b"},
                    ShownAs{"truncatedSequenceIsOneReplacement",
                            "\xE2\x82"
                            "A",
                            fffd + "A"},
                    ShownAs{"overlongFormIsReplaced", "\xC0\xAF", fffd + fffd},
                    ShownAs{"surrogateIsReplaced", "\xED\xA0\x80", fffd + fffd + fffd},
                    ShownAs{"aboveUnicodeIsReplaced", "\xF4\x90\x80\x80",
                            fffd + fffd + fffd + fffd},
                    ShownAs{"sequenceCutAtTheEnd", "ok\xF0\x9F", "ok" + fffd},
                    ShownAs{"replacementCharacterItselfIsKept", fffd, fffd},
                    ShownAs{"c1ControlIsVisible",
                            "a\xC2\x9B"
                            "1m",
                            "a<9B>1m"},
                    ShownAs{"rightToLeftOverrideIsVisible",
                            "abc\xE2\x80\xAE"
                            "def",
                            "abc<U+202E>def"},
                    ShownAs{"lineSeparatorIsVisible",
                            "a\xE2\x80\xA8"
                            "b",
                            "a<U+2028>b"},
                    ShownAs{"emptyStaysEmpty", "", ""}),
    [](const testing::TestParamInfo<ShownAs> &c) { return std::string(c.param.name); });

// Whatever the bytes, what comes out is valid UTF-8 with no control character in it.
bool safe(const std::string &text)
{
    // This comes first because the GLib calls in the loop may only walk valid UTF-8.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return false;
    for (const char *p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        // The first range includes tab and newline, so neither may be left in the output.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x202E)
            return false;
    }
    // The loop above ends at the first NUL, so one inside the text has to be looked for over the
    // full length.
    return text.find('\0') == std::string::npos;
}

TEST(DisplayLine, EverySingleByteComesOutSafe)
{
    // The counter is an int because a char could not reach 256 to end the loop.
    for (int b = 0; b < 256; ++b) {
        // The count and character form keeps byte 0 as a string of length one; built from a C
        // string it would be empty.
        const std::string shown = displayLine(std::string(1, static_cast<char>(b)));
        EXPECT_TRUE(safe(shown)) << "byte " << b;
        if (b != '\r') { // alone, it is the end of a CR LF line end
            EXPECT_FALSE(shown.empty()) << "byte " << b << " vanished";
        }
    }
}

TEST(DisplayLine, RandomBytesComeOutSafe)
{
    std::mt19937 random(20261222); // fixed: the same cases on every run
    std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
    // A length of 0 can be drawn too, so empty input is among the cases.
    for (int i = 0; i < 2000; ++i) {
        std::string bytes(static_cast<std::size_t>(length(random)), '\0');
        for (char &c : bytes)
            c = static_cast<char>(byte(random));
        // Each case is to be a single line, so newlines are taken out; the test above still passes
        // one alone. std::remove only moves the kept bytes forward, and erase then drops the tail.
        bytes.erase(std::remove(bytes.begin(), bytes.end(), '\n'), bytes.end());
        // The case number finds the bytes again only with the same standard library, since the
        // distributions may turn the generator's numbers into other values elsewhere.
        EXPECT_TRUE(safe(displayLine(bytes))) << "case " << i;
    }
}

} // namespace
