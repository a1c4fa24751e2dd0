#include "windowkeys.h"

#include <gdk/gdkkeysyms.h>

#include "keys.h"

namespace boxhost {
namespace {

windowKey remote(int key)
{
    return {windowKey::remote, key};
}

} // namespace

windowKey meaningOfKeyValue(unsigned keyValue, bool control)
{
    // With Control held a letter is a desktop shortcut, not a key of the remote; Ctrl-C and
    // Ctrl-Q end the run, as a desktop user tries first.
    if (control) {
        switch (keyValue) {
        case GDK_KEY_c:
        case GDK_KEY_C:
        case GDK_KEY_q:
        case GDK_KEY_Q:
        case GDK_KEY_w:
        case GDK_KEY_W:
            return {windowKey::end, 0};
        default:
            return {};
        }
    }
    // A letter's key value is the letter itself; the function keys are numbered in a row.
    const remoteKey *pressed = keyValue < 128 ? keyOfLetter(static_cast<int>(keyValue)) : nullptr;
    if (!pressed && keyValue >= GDK_KEY_F1 && keyValue <= GDK_KEY_F35)
        pressed = keyOfFunctionKey(static_cast<int>(keyValue - GDK_KEY_F1) + 1);
    if (pressed)
        return remote(pressed->key);
    switch (keyValue) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
    case GDK_KEY_space:
        return remote(rcOk);
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
    case GDK_KEY_ISO_Left_Tab:
        return remote(rcUp);
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
    case GDK_KEY_Tab:
        return remote(rcDown);
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        return remote(rcLeft);
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        return remote(rcRight);
    case GDK_KEY_Escape:
    case GDK_KEY_q:
    case GDK_KEY_Q:
        return {windowKey::end, 0};
    case GDK_KEY_s:
    case GDK_KEY_S:
    case GDK_KEY_Print:
        return {windowKey::snapshot, 0};
    case GDK_KEY_question:
        return {windowKey::keyList, 0};
    default:
        return {};
    }
}

} // namespace boxhost
