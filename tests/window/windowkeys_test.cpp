// The keyboard of the desktop as the box's remote: which key presses which remote key, and which
// end the run, take a snapshot or list the keys.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include "ewidgetevent.h"
#include "windowkeys.h"

namespace {

struct keyCase {
    unsigned keyValue;
    bool control;
    boxhost::windowKey::what meaning;
    int key;
};

TEST(windowKeys, TheKeyboardStandsInForTheRemote)
{
    using k = boxhost::windowKey;
    const keyCase cases[] = {
        {GDK_KEY_r, false, k::remote, rcRed},
        {GDK_KEY_F1, false, k::remote, rcRed},
        {GDK_KEY_G, false, k::remote, rcGreen},
        {GDK_KEY_F2, false, k::remote, rcGreen},
        {GDK_KEY_y, false, k::remote, rcYellow},
        {GDK_KEY_F3, false, k::remote, rcYellow},
        {GDK_KEY_b, false, k::remote, rcBlue},
        {GDK_KEY_F4, false, k::remote, rcBlue},
        {GDK_KEY_Return, false, k::remote, rcOk},
        {GDK_KEY_KP_Enter, false, k::remote, rcOk},
        {GDK_KEY_space, false, k::remote, rcOk},
        {GDK_KEY_Up, false, k::remote, rcUp},
        {GDK_KEY_Down, false, k::remote, rcDown},
        {GDK_KEY_Left, false, k::remote, rcLeft},
        {GDK_KEY_Right, false, k::remote, rcRight},
        {GDK_KEY_Tab, false, k::remote, rcDown},
        {GDK_KEY_ISO_Left_Tab, false, k::remote, rcUp},
        {GDK_KEY_Escape, false, k::end, 0},
        {GDK_KEY_q, false, k::end, 0},
        {GDK_KEY_c, true, k::end, 0},
        {GDK_KEY_w, true, k::end, 0},
        {GDK_KEY_s, false, k::snapshot, 0},
        {GDK_KEY_Print, false, k::snapshot, 0},
        {GDK_KEY_question, false, k::keyList, 0},
        {GDK_KEY_x, false, k::none, 0},
        {GDK_KEY_F5, false, k::none, 0},
        {GDK_KEY_r, true, k::none, 0},
    };
    for (const keyCase &c : cases) {
        const auto got = boxhost::meaningOfKeyValue(c.keyValue, c.control);
        EXPECT_EQ(got.meaning, c.meaning) << "key " << c.keyValue << " control " << c.control;
        if (c.meaning == k::remote) {
            EXPECT_EQ(got.key, c.key) << "key " << c.keyValue;
        }
    }
}

} // namespace
