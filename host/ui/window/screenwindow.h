#pragma once

#include <gtkmm/box.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/window.h>
#include <sigc++/signal.h>

#include <string>
#include <vector>

#include "keyboard.h"
#include "screenarea.h"

namespace boxhost {

// The desktop window holds the box screen, a hint line below it and the key list over it. Its size
// never changes.
class ScreenWindow : public Gtk::Window {
public:
    // The painter must outlive the window.
    ScreenWindow(const PicturePainter &painter, ScreenArea::WindowsFn windows);

    // Reports every key except modifiers. An unassigned key is reported as nullptr.
    sigc::signal<void(const KeyboardKey *)> &keyPressed() { return m_keyPressed; }
    sigc::signal<void()> &closeRequested() { return m_closeRequested; }
    ScreenArea &area() { return m_area; }
    void setHint(const std::string &text);
    bool hintFits(const std::string &text);
    // A tab starts the second column. An empty list hides the key list.
    void setKeyList(const std::vector<std::string> &lines);

private:
    bool onKeyPressed(unsigned keyValue, unsigned keyCode, Gdk::ModifierType state);
    bool onCloseRequest();

    Gtk::Box m_column;
    Gtk::Overlay m_overlay;
    ScreenArea m_area;
    Gtk::Label m_keyList;
    Gtk::Label m_hint;
    Glib::RefPtr<Gtk::EventControllerKey> m_keyController;
    sigc::signal<void(const KeyboardKey *)> m_keyPressed;
    sigc::signal<void()> m_closeRequested;
};

} // namespace boxhost
