// The keyboard as the box's remote: which key presses which remote key, and which end the run.
#include <gtest/gtest.h>

#include <curses.h>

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
        {'r', m::remote, rcRed},
        {KEY_F(1), m::remote, rcRed},
        {'g', m::remote, rcGreen},
        {KEY_F(2), m::remote, rcGreen},
        {'y', m::remote, rcYellow},
        {KEY_F(3), m::remote, rcYellow},
        {'b', m::remote, rcBlue},
        {KEY_F(4), m::remote, rcBlue},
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
    for (const keyCase &c : cases) {
        const auto got = boxhost::meaningOf(c.cursesKey);
        EXPECT_EQ(got.meaning, c.meaning) << "key " << c.cursesKey;
        if (c.meaning == m::remote) {
            EXPECT_EQ(got.key, c.key) << "key " << c.cursesKey;
        }
    }
}

} // namespace
