// What the three plugin windows share: translated captions, the window's place and title, the
// green close button and the status bar along the foot of the client area.
#pragma once

#include "ebutton.h"
#include "estatusbar.h"
#include "estring.h"
#include "ewindow.h"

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

// Creates the close button at (x, 270) on window, green key, selecting it accepts the window.
// With startHidden the button is hidden before its selection is connected. Owned by window.
eButton *makeCloseButton(eWindow &window, int x, bool startHidden = false);

// Creates the status bar across the bottom 30 pixels of window's client area. Owned by window.
eStatusBar *makeStatusBar(eWindow &window);

} // namespace frame
