// The keyboard as the box's remote: which key the terminal reads as which key of the key table,
// and so what it does.
#include <gtest/gtest.h>

#include <curses.h>

#include <iterator>
#include <vector>

#include "colouredkeys.h"
#include "keymap.h"

namespace {

using boxhost::keyAction;

// One key code as curses delivers it and what the table should make of it. With the defaults left
// in place, a null name means that the code must not be found at all.
struct keyCase {
    int cursesKey;
    const char *name; // nullptr: no key of the table
    keyAction action = keyAction::remote;
    int remote = rcNone;
};

TEST(keys, TheKeyboardStandsInForTheRemote)
{
    // Several codes may lead to one entry, as '\r' and KEY_ENTER do. The bare numbers are control
    // codes, the letter's place in the alphabet: 3 is Ctrl-C, 17 Ctrl-Q. KEY_RESIZE is no key
    // press, yet it shares the entry of Ctrl-L, so a changed size redraws.
    const keyCase cases[] = {
        {'\r', "Enter", keyAction::remote, rcOk},
        {KEY_ENTER, "Enter", keyAction::remote, rcOk},
        {KEY_UP, "Up", keyAction::remote, rcUp},
        {KEY_DOWN, "Down", keyAction::remote, rcDown},
        {KEY_LEFT, "Left", keyAction::remote, rcLeft},
        {KEY_RIGHT, "Right", keyAction::remote, rcRight},
        {' ', "Space", keyAction::remote, rcOk},
        {'\t', "Tab", keyAction::remote, rcDown},
        {KEY_BTAB, "Shift-Tab", keyAction::remote, rcUp},
        {3, "Ctrl-C", keyAction::interrupt},
        {27, "Esc", keyAction::leave},
        {'q', "q", keyAction::leave},
        {'Q', "q", keyAction::leave},
        {17, "Ctrl-Q", keyAction::leave},
        {'s', "s", keyAction::snapshot},
        {KEY_PRINT, "Print", keyAction::snapshot},
        {'?', "?", keyAction::keyList},
        {12, "Ctrl-L", keyAction::redraw},
        {KEY_RESIZE, "Ctrl-L", keyAction::redraw},
        {'x', nullptr},
        {18, nullptr}, // Ctrl-R
        {KEY_F(5), nullptr},
    };
    std::vector<keyCase> all(std::begin(cases), std::end(cases));
    // Each coloured key is reached three ways: by its letter in either case and by its function
    // key. These rows leave the name null, so only action and remote key are compared.
    for (const auto &c : testsupport::colouredKeyCases) {
        all.push_back({c.letter, nullptr, keyAction::remote, c.key});
        all.push_back({testsupport::upperCase(c.letter), nullptr, keyAction::remote, c.key});
        all.push_back({KEY_F(c.functionKey), nullptr, keyAction::remote, c.key});
    }
    for (const keyCase &c : all) {
        // Either mark is enough: Ctrl-C has a name but no remote key, a coloured letter here has a
        // remote key but no name, and 'x' has neither.
        const bool isKey = c.name || c.remote != rcNone;
        const boxhost::keyboardKey *got = boxhost::terminalKey(c.cursesKey);
        ASSERT_EQ(got != nullptr, isKey) << "key " << c.cursesKey;
        // The assertion above has ended the test on any mismatch, so a null here is the expected
        // answer for a code outside the table.
        if (!got)
            continue;
        if (c.name) {
            EXPECT_EQ(got->name, c.name) << "key " << c.cursesKey;
        }
        EXPECT_EQ(got->action, c.action) << "key " << c.cursesKey;
        EXPECT_EQ(got->remote, c.remote) << "key " << c.cursesKey;
    }
}

} // namespace
