// The keyboard as the box's remote: which key the terminal reads as which key of the key table,
// and so what it does.
#include <gtest/gtest.h>

#include <curses.h>

#include <iterator>
#include <vector>

#include "colouredkeys.h"
#include "keymap.h"

namespace {

using boxhost::KeyAction;

struct KeyCase {
    int cursesKey;
    // The coloured keys added in the test also have nullptr here, but with a remote key set; their
    // name is then not compared.
    const char *name; // nullptr: no key of the table
    KeyAction action = KeyAction::remote;
    // Stays rcNone for keys that act on boxhost itself, such as Ctrl-C, and for those not in the
    // table.
    int remote = rcNone;
};

TEST(Keys, TheKeyboardStandsInForTheRemote)
{
    // Several codes may share one entry: q and Q both give "q", and KEY_RESIZE, which curses
    // reports when the terminal changes size, gives the redraw entry of Ctrl-L.
    const KeyCase cases[] = {
        {'\r', "Enter", KeyAction::remote, rcOk},
        {KEY_ENTER, "Enter", KeyAction::remote, rcOk},
        {KEY_UP, "Up", KeyAction::remote, rcUp},
        {KEY_DOWN, "Down", KeyAction::remote, rcDown},
        {KEY_LEFT, "Left", KeyAction::remote, rcLeft},
        {KEY_RIGHT, "Right", KeyAction::remote, rcRight},
        {' ', "Space", KeyAction::remote, rcOk},
        {'\t', "Tab", KeyAction::remote, rcDown},
        {KEY_BTAB, "Shift-Tab", KeyAction::remote, rcUp},
        {3, "Ctrl-C", KeyAction::interrupt},
        {27, "Esc", KeyAction::leave},
        {'q', "q", KeyAction::leave},
        {'Q', "q", KeyAction::leave},
        {17, "Ctrl-Q", KeyAction::leave},
        {'s', "s", KeyAction::snapshot},
        {KEY_PRINT, "Print", KeyAction::snapshot},
        {'?', "?", KeyAction::keyList},
        {12, "Ctrl-L", KeyAction::redraw},
        {KEY_RESIZE, "Ctrl-L", KeyAction::redraw},
        {'x', nullptr},
        {18, nullptr}, // Ctrl-R
        {KEY_F(5), nullptr},
    };
    std::vector<KeyCase> all(std::begin(cases), std::end(cases));
    // Each coloured key is expected under three codes: its letter, the same letter in upper case,
    // and its function key.
    for (const auto &c : testsupport::colouredKeyCases) {
        all.push_back({c.letter, nullptr, KeyAction::remote, c.key});
        all.push_back({testsupport::upperCase(c.letter), nullptr, KeyAction::remote, c.key});
        all.push_back({KEY_F(c.functionKey), nullptr, KeyAction::remote, c.key});
    }
    for (const KeyCase &c : all) {
        // A row expects an entry if it has a name or a remote key. Ctrl-C has only a name, a
        // coloured key only a remote key, and x neither.
        const bool isKey = c.name || c.remote != rcNone;
        const boxhost::KeyboardKey *got = boxhost::terminalKey(c.cursesKey);
        // A mismatch ends the test here, so a null pointer gets past this line only for rows that
        // expect no entry, and those are skipped next.
        ASSERT_EQ(got != nullptr, isKey) << "key " << c.cursesKey;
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
