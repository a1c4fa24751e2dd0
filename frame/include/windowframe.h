// What the three plugin windows share: translated captions, the window's place and title, the
// green close button and the status bar along the foot of the client area.
#pragma once

#include "ebutton.h"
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

} // namespace frame
