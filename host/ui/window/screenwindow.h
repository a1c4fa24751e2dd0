// The desktop window boxhost --window opens: the box screen at its real size over one line of
// key hints and messages, and the key list over the screen when it is asked for, titled after the
// plugin's window; neither the line nor the list ever changes the window's size. It turns the
// keys pressed in it into the key table's keys for the front end, and tells of its close button.
// Owns its child widgets.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/window.h>
#include <sigc++/signal.h>

#include <string>
#include <vector>

#include "keys.h"
#include "screenarea.h"

namespace boxhost {

class screenWindow : public Gtk::Window {
public:
    // The area draws with painter (not owned) the windows that windows() names.
    screenWindow(const picturePainter &painter, screenArea::windowsFn windows);

    // Each key pressed but a modifier: the key table's key, or nullptr for one it has no name
    // for (which the window leaves to the desktop).
    sigc::signal<void(const keyboardKey *)> &keyPressed() { return m_keyPressed; }
    // The window's close button.
    sigc::signal<void()> &closeRequested() { return m_closeRequested; }
    screenArea &area() { return m_area; }
    // The line under the screen.
    void setHint(const std::string &text);
    // Whether text takes no more room than the line under the screen has.
    bool hintFits(const std::string &text);
    // lines in a box over the screen, a tab in a line starting a column that lines up; none: no
    // box.
    void setPanel(const std::vector<std::string> &lines);

private:
    bool onKeyPressed(unsigned keyValue, unsigned keyCode, Gdk::ModifierType state);
    bool onCloseRequest();

    Gtk::Box m_column;
    Gtk::Overlay m_screen;
    screenArea m_area;
    Gtk::Label m_panel;
    Gtk::Label m_hint;
    Glib::RefPtr<Gtk::EventControllerKey> m_keys;
    sigc::signal<void(const keyboardKey *)> m_keyPressed;
    sigc::signal<void()> m_closeRequested;
};

} // namespace boxhost
