#include "screenwindow.h"

namespace boxhost {

screenWindow::screenWindow(const picturePainter &painter, screenArea::windowsFn windows)
    : m_column(Gtk::Orientation::VERTICAL), m_area(painter, std::move(windows))
{
    set_title("boxhost");
    // The box's screen has one size; the window keeps it.
    set_resizable(false);
    m_hint.set_xalign(0.5f);
    m_hint.set_margin(4);
    m_hint.set_ellipsize(Pango::EllipsizeMode::END);
    m_column.append(m_area);
    m_column.append(m_hint);
    set_child(m_column);

    m_keys = Gtk::EventControllerKey::create();
    // Before the window's own handling, so that no key of the remote moves the desktop's focus.
    m_keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    m_keys->signal_key_pressed().connect(sigc::mem_fun(*this, &screenWindow::onKeyPressed), false);
    add_controller(m_keys);
    signal_close_request().connect(sigc::mem_fun(*this, &screenWindow::onCloseRequest), false);
}

void screenWindow::setHint(const std::string &text)
{
    m_hint.set_text(text);
}

bool screenWindow::onKeyPressed(unsigned keyValue, unsigned, Gdk::ModifierType state)
{
    const bool control =
        (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    const windowKey key = meaningOfKeyValue(keyValue, control);
    if (key.meaning == windowKey::none)
        return false;
    m_keyPressed.emit(key);
    return true;
}

bool screenWindow::onCloseRequest()
{
    m_keyPressed.emit(windowKey{windowKey::end, 0});
    return true; // the front end takes the window down itself
}

} // namespace boxhost
