// What the three plugin windows share: translated captions, the window's place and title, the
// green close button, the status bar along the foot of the client area, and the bound on a
// status text that grows with a script's output.
#pragma once

#include "ebutton.h"
#include "elabel.h"
#include "estatusbar.h"
#include "estring.h"
#include "ewindow.h"

#include <sigc++/functors/mem_fun.h>

// The web address of the plugins' publisher, shown after the title words; a build setting.
#ifndef GPRSLINK_PUBLISHER
#define GPRSLINK_PUBLISHER "gprslink.example.org"
#endif

namespace frame {

// The caption for msgid from the process's default text domain; empty when the lookup yields
// nothing at all, msgid itself when the catalogue has no translation.
eString translated(const char *msgid);

// Places window at (100, 100) with a 500 x 350 client area and the translated title titleId.
void placeWindow(eWindow &window, const char *titleId);

// Creates a 125 x 40 button at (x, 270) on window with caption and help, selected with the remote
// key keyName as well; its selection is not connected yet. Owned by window.
eButton *makeButton(eWindow &window, int x, const eString &caption, const eString &help,
                    const char *keyName);

// Creates the close button at (x, 270) on window, green key, hidden with startHidden; its
// selection is not connected yet. Owned by window. makeCloseButton is what windows call.
eButton *makeUnconnectedCloseButton(eWindow &window, int x, bool startHidden);

// Creates the close button at (x, 270) on window, green key, selecting it accepts the window.
// With startHidden the button is hidden before its selection is connected. Owned by window.
template <class Window> eButton *makeCloseButton(Window &window, int x, bool startHidden = false)
{
    eButton *button = makeUnconnectedCloseButton(window, x, startHidden);
    // Bound as a member of the window's own class: libsigc++ builds its slot code once per
    // bound member type, so a window whose other void() slots are its own shares that code.
    void (Window::*accept)() = &Window::accept;
    button->signalSelected().connect(sigc::mem_fun(window, accept));
    return button;
}

// Creates the status bar across the bottom 30 pixels of window's client area. Owned by window.
eStatusBar *makeStatusBar(eWindow &window);

// The most of a status text a window keeps: far more than the label shows (a screenful is about
// a kilobyte), yet small beside the box's memory however long a script goes on printing.
constexpr eString::size_type newestKept = 64 * 1024;

// Sets label's text to the newest part of its text followed by first and second: all of it when
// that is at most newestKept bytes, else the longest tail within newestKept that begins at a
// line's start, or the last newestKept bytes when the last line alone is longer. The label shows
// the last lines, so it shows the same as with all of the text whenever those lines fit in the
// part kept. The whole is never built: a line after megabytes of output costs a copy or two of
// the part kept (the line's bytes added to it may take it to a larger buffer), no more.
void appendNewest(eLabel &label, const eString &first, const eString &second);

} // namespace frame
