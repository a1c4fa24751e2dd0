// What the three plugin windows share: translated captions, the window's place and title, the
// green close button, the status bar along the foot of the client area, the one slot type their
// handlers are connected through, and the bound on a status text that grows with a script's
// output.
#pragma once

#include "ebutton.h"
#include "elabel.h"
#include "estatusbar.h"
#include "estring.h"
#include "ewindow.h"

#include <sigc++/signal.h>
#include <sigc++/visit_each.h>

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

// A window's handler as libsigc++ holds it: every slot a window connects is of this one type,
// whatever the signal's arguments, and libsigc++ builds the code that copies, destroys and
// describes a slot once per type, so a window carries that code once. Each call goes to the
// handler of its arguments; connectHandler sets the one the signal calls.
template <class Window> struct handlerSlot {
    Window *window;
    sigc::trackable *tracked; // the window: its end disconnects the slot
    void (Window::*plain)();
    void (Window::*withStatus)(int);
    void (Window::*withText)(const eString &);

    void operator()() const { (window->*plain)(); }
    void operator()(int status) const { (window->*withStatus)(status); }
    void operator()(const eString &text) const { (window->*withText)(text); }
};

} // namespace frame

// libsigc++ looks for the trackable objects a slot refers to through this.
template <class Window> struct sigc::visitor<frame::handlerSlot<Window>> {
    template <class Action>
    static void do_visit_each(const Action &action, const frame::handlerSlot<Window> &target)
    {
        sigc::visit_each(action, *target.tracked);
    }
};

namespace frame {

// Connects signal to window's handler through a handlerSlot.
template <class Window>
void connectHandler(sigc::signal<void()> &signal, Window &window, void (Window::*handler)())
{
    signal.connect(handlerSlot<Window>{&window, &window, handler, nullptr, nullptr});
}

template <class Window>
void connectHandler(sigc::signal<void(int)> &signal, Window &window, void (Window::*handler)(int))
{
    signal.connect(handlerSlot<Window>{&window, &window, nullptr, handler, nullptr});
}

template <class Window>
void connectHandler(sigc::signal<void(const eString &)> &signal, Window &window,
                    void (Window::*handler)(const eString &))
{
    signal.connect(handlerSlot<Window>{&window, &window, nullptr, nullptr, handler});
}

// Creates the close button at (x, 270) on window, green key, selecting it accepts the window.
// With startHidden the button is hidden before its selection is connected. Owned by window.
template <class Window> eButton *makeCloseButton(Window &window, int x, bool startHidden = false)
{
    eButton *button = makeUnconnectedCloseButton(window, x, startHidden);
    void (Window::*accept)() = &Window::accept;
    connectHandler(button->signalSelected(), window, accept);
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
// part kept. text is the caller's copy of the label's text, kept from one call to the next (taken
// from the label again when their lengths differ): a chunk is added to it in place, and once the
// bound is reached the oldest lines are moved out of it, so a chunk costs no allocation, that
// move and the label's own copy of the text, however much output came before.
void appendNewest(eLabel &label, eString &text, const eString &first, const eString &second);

} // namespace frame
