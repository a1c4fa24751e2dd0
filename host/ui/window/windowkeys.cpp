/*
 * Turns a GDK key value into a key name and looks that name up in the keyboard table. Going
 * through names lets several key values share one entry, as Return and the keypad's Enter do. An
 * empty name stands for no key and skips the lookup.
 */
#include "windowkeys.h"

#include <gdk/gdkkeysyms.h>

#include <string>

namespace boxhost {
namespace {

struct NamedValue {
    unsigned keyValue;
    const char *name;
};

const NamedValue namedValues[] = {
    {GDK_KEY_Return, "Enter"},
    {GDK_KEY_KP_Enter, "Enter"},
    {GDK_KEY_ISO_Enter, "Enter"},
    {GDK_KEY_Tab, "Tab"},
    {GDK_KEY_ISO_Left_Tab, "Shift-Tab"},
    {GDK_KEY_Escape, "Esc"},
    {GDK_KEY_Up, "Up"},
    {GDK_KEY_KP_Up, "Up"},
    {GDK_KEY_Down, "Down"},
    {GDK_KEY_KP_Down, "Down"},
    {GDK_KEY_Left, "Left"},
    {GDK_KEY_KP_Left, "Left"},
    {GDK_KEY_Right, "Right"},
    {GDK_KEY_KP_Right, "Right"},
    {GDK_KEY_Print, "Print"},
};

// Control is decided first, so Control with an arrow gives an empty name, not "Left". Without it,
// F5 is four above F1 and yields number 5.
std::string nameOf(unsigned keyValue, bool control)
{
    // A printable character's key value is the character itself.
    if (control)
        return keyValue < 128 ? controlKeyName(static_cast<int>(keyValue)) : "";
    for (const NamedValue &named : namedValues)
        if (named.keyValue == keyValue)
            return named.name;
    // GDK numbers the function keys consecutively.
    if (keyValue >= GDK_KEY_F1 && keyValue <= GDK_KEY_F35)
        return functionKeyName(static_cast<int>(keyValue - GDK_KEY_F1) + 1);
    return keyValue < 128 ? characterKeyName(static_cast<int>(keyValue)) : "";
}

} // namespace

const KeyboardKey *windowKey(unsigned keyValue, bool control)
{
    const std::string name = nameOf(keyValue, control);
    return name.empty() ? nullptr : keyboardKeyNamed(name);
}

} // namespace boxhost
