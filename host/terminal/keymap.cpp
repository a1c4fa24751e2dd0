#include "keymap.h"

#include <curses.h>

#include "ewidgetevent.h"

namespace boxhost {
namespace {

constexpr int controlC = 3;
constexpr int controlL = 12;

keyMeaning remote(int key)
{
    return {keyMeaning::remote, key};
}

} // namespace

keyMeaning meaningOf(int cursesKey)
{
    switch (cursesKey) {
    case 'r':
    case 'R':
    case KEY_F(1):
        return remote(rcRed);
    case 'g':
    case 'G':
    case KEY_F(2):
        return remote(rcGreen);
    case 'y':
    case 'Y':
    case KEY_F(3):
        return remote(rcYellow);
    case 'b':
    case 'B':
    case KEY_F(4):
        return remote(rcBlue);
    case '\r':
    case '\n':
    case KEY_ENTER:
        return remote(rcOk);
    case KEY_UP:
        return remote(rcUp);
    case KEY_DOWN:
        return remote(rcDown);
    case KEY_LEFT:
        return remote(rcLeft);
    case KEY_RIGHT:
        return remote(rcRight);
    case controlC:
        return {keyMeaning::end, 0};
    case controlL:
    case KEY_RESIZE:
        return {keyMeaning::redraw, 0};
    default:
        return {};
    }
}

} // namespace boxhost
