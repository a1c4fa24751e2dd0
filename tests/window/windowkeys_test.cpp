// The keyboard of the desktop as the box's remote: which key pressed in the window is which key
// of the key table, and so what it does; the same keys as on the terminal.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include <iterator>
#include <vector>

#include "colouredkeys.h"
#include "windowkeys.h"

namespace {

using boxhost::KeyAction;

struct KeyCase {
    unsigned keyValue;
    bool control;
    const char *name; // nullptr: no key of the table
    KeyAction action = KeyAction::remote;
    int remote = rcNone;
};

TEST(WindowKeys, TheKeyboardStandsInForTheRemote)
{
    const KeyCase cases[] = {
        {GDK_KEY_Return, false, "Enter", KeyAction::remote, rcOk},
        {GDK_KEY_KP_Enter, false, "Enter", KeyAction::remote, rcOk},
        {GDK_KEY_space, false, "Space", KeyAction::remote, rcOk},
        {GDK_KEY_Up, false, "Up", KeyAction::remote, rcUp},
        {GDK_KEY_Down, false, "Down", KeyAction::remote, rcDown},
        {GDK_KEY_Left, false, "Left", KeyAction::remote, rcLeft},
        {GDK_KEY_Right, false, "Right", KeyAction::remote, rcRight},
        {GDK_KEY_Tab, false, "Tab", KeyAction::remote, rcDown},
        {GDK_KEY_ISO_Left_Tab, false, "Shift-Tab", KeyAction::remote, rcUp},
        {GDK_KEY_Escape, false, "Esc", KeyAction::leave},
        {GDK_KEY_q, false, "q", KeyAction::leave},
        {GDK_KEY_Q, false, "q", KeyAction::leave},
        {GDK_KEY_q, true, "Ctrl-Q", KeyAction::leave},
        {GDK_KEY_w, true, "Ctrl-W", KeyAction::leave},
        {GDK_KEY_c, true, "Ctrl-C", KeyAction::interrupt},
        {GDK_KEY_C, true, "Ctrl-C", KeyAction::interrupt},
        {GDK_KEY_s, false, "s", KeyAction::snapshot},
        {GDK_KEY_Print, false, "Print", KeyAction::snapshot},
        {GDK_KEY_question, false, "?", KeyAction::keyList},
        {GDK_KEY_l, true, "Ctrl-L", KeyAction::redraw},
        {GDK_KEY_x, false, nullptr},
        {GDK_KEY_F5, false, nullptr},
        {GDK_KEY_r, true, nullptr}, // with Control a letter is no key of the remote
        {GDK_KEY_Return, true, nullptr},
    };
    std::vector<KeyCase> all(std::begin(cases), std::end(cases));
    // A letter's key value is the letter; the function keys' values are in a row from F1.
    for (const auto &c : testsupport::colouredKeyCases)
        for (unsigned keyValue : {unsigned(c.letter), unsigned(testsupport::upperCase(c.letter)),
                                  unsigned(GDK_KEY_F1 + c.functionKey - 1)})
            all.push_back({keyValue, false, nullptr, KeyAction::remote, c.key});
    for (const KeyCase &c : all) {
        const bool isKey = c.name || c.remote != rcNone;
        const boxhost::KeyboardKey *got = boxhost::windowKey(c.keyValue, c.control);
        ASSERT_EQ(got != nullptr, isKey) << "key " << c.keyValue << " control " << c.control;
        if (!got)
            continue;
        if (c.name) {
            EXPECT_EQ(got->name, c.name) << "key " << c.keyValue;
        }
        EXPECT_EQ(got->action, c.action) << "key " << c.keyValue;
        EXPECT_EQ(got->remote, c.remote) << "key " << c.keyValue;
    }
}

} // namespace
