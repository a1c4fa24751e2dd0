/*
 * Maps a curses key code to what the viewer means by it, and builds the texts that explain the
 * keys. meaningOf asks the remote's key lookups first and its own switch second, so a letter found
 * there wins over the same letter here. Codes found in neither have no meaning.
 */
#include "keymap.h"

#include <curses.h>

#include "keys.h"

namespace boxhost {
namespace {

constexpr int controlC = 3;
constexpr int controlL = 12;
constexpr int tab = 9;
constexpr int escape = 27;

keyMeaning remote(int key)
{
    return {keyMeaning::remote, key};
}

} // namespace

keyMeaning meaningOf(int cursesKey)
{
    const remoteKey *pressed = keyOfLetter(cursesKey);
    // KEY_F(2) becomes 2. KEY_F0 itself is left out, and the upper bound keeps other curses codes
    // from being taken for function keys.
    if (!pressed && cursesKey > KEY_F0 && cursesKey <= KEY_F(63))
        pressed = keyOfFunctionKey(cursesKey - KEY_F0);
    if (pressed)
        return remote(pressed->key);
    switch (cursesKey) {
    // Enter can arrive as a carriage return, a line feed or KEY_ENTER, depending on the terminal's
    // mode.
    case '\r':
    case '\n':
    case ' ':
    case KEY_ENTER:
        return remote(rcOk);
    case KEY_UP:
    case KEY_BTAB:
        return remote(rcUp);
    case KEY_DOWN:
    case tab:
        return remote(rcDown);
    case KEY_LEFT:
        return remote(rcLeft);
    case KEY_RIGHT:
        return remote(rcRight);
    case controlC:
        return {keyMeaning::end, 0};
    case escape:
    case 'q':
    case 'Q':
        return {keyMeaning::leave, 0};
    case 's':
    case 'S':
    case KEY_PRINT:
        return {keyMeaning::snapshot, 0};
    case '?':
        return {keyMeaning::keyList, 0};
    case controlL:
    case KEY_RESIZE:
        return {keyMeaning::redraw, 0};
    default:
        return {};
    }
}

std::string keyboardHint()
{
    // In 80 columns: the coloured keys by their letters alone; ? tells the rest.
    std::string letters;
    // Entries without a letter are skipped, and a blank goes before each letter but the first.
    for (const remoteKey &entry : remoteKeys())
        if (entry.letter)
            letters += std::string(letters.empty() ? "" : " ") + entry.letter;
    return letters + ": colour keys  Enter: ok  arrows: move  s: snapshot  ?: keys  Esc: end";
}

std::vector<std::string> keyboardKeyList()
{
    // Apart from the coloured keys this is fixed text, so a change in meaningOf must be repeated
    // here.
    return {
        "The keyboard is the remote:",
        "",
        colouredKeysList(),
        "Enter, Space               ok (Space toggles a check box)",
        "arrows, Tab, Shift-Tab     move the focus",
        "s, Print                   write the screen as boxhost-N.png here",
        "Ctrl-L                     draw the screen anew",
        "Esc, q                     end boxhost",
        "Ctrl-C                     end boxhost (exit status 130)",
        "",
        "Any key closes this list.",
    };
}

} // namespace boxhost
