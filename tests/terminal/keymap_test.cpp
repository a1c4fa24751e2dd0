// The keyboard as the box's remote: which key presses which remote key, and which end the run.
#include <gtest/gtest.h>

#include <curses.h>

#include <iterator>
#include <vector>

#include "colouredkeys.h"
#include "ewidgetevent.h"
#include "keymap.h"

namespace {

struct keyCase {
    int cursesKey;
    boxhost::keyMeaning::what meaning;
    int key;
};

TEST(keys, TheKeyboardStandsInForTheRemote)
{
    using m = boxhost::keyMeaning;
    const keyCase cases[] = {
        {'\r', m::remote, rcOk},
        {KEY_ENTER, m::remote, rcOk},
        {KEY_UP, m::remote, rcUp},
        {KEY_DOWN, m::remote, rcDown},
        {KEY_LEFT, m::remote, rcLeft},
        {KEY_RIGHT, m::remote, rcRight},
        {' ', m::remote, rcOk},
        {'\t', m::remote, rcDown},
        {KEY_BTAB, m::remote, rcUp},
        {3, m::end, 0},
        {27, m::leave, 0},
        {'q', m::leave, 0},
        {'s', m::snapshot, 0},
        {KEY_PRINT, m::snapshot, 0},
        {'?', m::keyList, 0},
        {KEY_RESIZE, m::redraw, 0},
        {'x', m::none, 0},
        {KEY_F(5), m::none, 0},
    };
    std::vector<keyCase> all(std::begin(cases), std::end(cases));
    for (const auto &c : testsupport::colouredKeyCases)
        for (int cursesKey :
             {int(c.letter), testsupport::upperCase(c.letter), KEY_F(c.functionKey)})
            all.push_back({cursesKey, m::remote, c.key});
    for (const keyCase &c : all) {
        const auto got = boxhost::meaningOf(c.cursesKey);
        EXPECT_EQ(got.meaning, c.meaning) << "key " << c.cursesKey;
        if (c.meaning == m::remote) {
            EXPECT_EQ(got.key, c.key) << "key " << c.cursesKey;
        }
    }
}

} // namespace
