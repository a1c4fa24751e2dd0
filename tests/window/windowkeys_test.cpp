// The keyboard of the desktop as the box's remote: which key presses which remote key, and which
// end the run, take a snapshot or list the keys.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include <iterator>
#include <vector>

#include "colouredkeys.h"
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
    std::vector<keyCase> all(std::begin(cases), std::end(cases));
    // A letter's key value is the letter; the function keys' values are in a row from F1.
    for (const auto &c : testsupport::colouredKeyCases)
        for (unsigned keyValue : {unsigned(c.letter), unsigned(testsupport::upperCase(c.letter)),
                                  unsigned(GDK_KEY_F1 + c.functionKey - 1)})
            all.push_back({keyValue, false, k::remote, c.key});
    for (const keyCase &c : all) {
        const auto got = boxhost::meaningOfKeyValue(c.keyValue, c.control);
        EXPECT_EQ(got.meaning, c.meaning) << "key " << c.keyValue << " control " << c.control;
        if (c.meaning == k::remote) {
            EXPECT_EQ(got.key, c.key) << "key " << c.keyValue;
        }
    }
}

} // namespace
