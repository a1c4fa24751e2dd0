// The desktop window boxhost --window opens: the box screen at its real size over one line of
// key hints and messages, titled after the plugin's window. It turns the keys pressed in it, and
// its close button, into windowKey meanings for the front end. Owns its child widgets.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>
#include <sigc++/signal.h>

#include <string>

#include "screenarea.h"
#include "windowkeys.h"

namespace boxhost {

class screenWindow : public Gtk::Window {
public:
    // The area draws with painter (not owned) the windows that windows() names.
    screenWindow(const picturePainter &painter, screenArea::windowsFn windows);

    // Each key pressed that means something, and windowKey::end for the close button.
    sigc::signal<void(windowKey)> &keyPressed() { return m_keyPressed; }
    screenArea &area() { return m_area; }
    // The line under the screen.
    void setHint(const std::string &text);

private:
    bool onKeyPressed(unsigned keyValue, unsigned keyCode, Gdk::ModifierType state);
    bool onCloseRequest();

    Gtk::Box m_column;
    screenArea m_area;
    Gtk::Label m_hint;
    Glib::RefPtr<Gtk::EventControllerKey> m_keys;
    sigc::signal<void(windowKey)> m_keyPressed;
};

} // namespace boxhost
