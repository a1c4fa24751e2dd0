/*
 * Builds the window's widget tree once, in the constructor; later calls only change the text, tabs
 * and visibility of its two labels. Key presses and close requests arrive from GTK and leave as
 * the window's own signals, so whoever connects to those decides what happens. Widths are measured
 * with Pango layouts created from the labels themselves, so they follow each label's font.
 */
#include "screenwindow.h"

#include <gtkmm/cssprovider.h>

#include <algorithm>

#include "screenlayout.h"
#include "windowkeys.h"

namespace boxhost {
namespace {

constexpr int hintMargin = 4;

constexpr int keyListColumnGap = 24;

constexpr const char *keyListStyle = "label.keylist { color: #ffffff;"
                                     " background-color: #000000;"
                                     " border: 1px solid #a0a0a0; padding: 10px 16px; }";

} // namespace

ScreenWindow::ScreenWindow(const PicturePainter &painter, ScreenArea::WindowsFn windows)
    : m_column(Gtk::Orientation::VERTICAL), m_area(painter, std::move(windows))
{
    set_title("boxhost");
    set_resizable(false);
    m_keyList.add_css_class("keylist");
    auto style = Gtk::CssProvider::create();
    style->load_from_data(keyListStyle);
    // Adding the provider to this label's own context keeps the style off the other widgets.
    m_keyList.get_style_context()->add_provider(style, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    m_keyList.set_halign(Gtk::Align::CENTER);
    m_keyList.set_valign(Gtk::Align::CENTER);
    m_keyList.set_visible(false);
    // A click on the list must reach the screen below it, where it closes the list.
    m_keyList.set_can_target(false);
    m_overlay.set_child(m_area);
    m_overlay.add_overlay(m_keyList);
    // A long hint is cut instead of widening the window.
    m_hint.set_xalign(0.5f);
    m_hint.set_margin(hintMargin);
    m_hint.set_ellipsize(Pango::EllipsizeMode::END);
    // The natural width of the label would otherwise follow its whole text. The column still
    // stretches it to the width of the screen.
    m_hint.set_max_width_chars(1);
    m_column.append(m_overlay);
    m_column.append(m_hint);
    set_child(m_column);

    m_keyController = Gtk::EventControllerKey::create();
    // Capturing keeps GTK from using the arrows and Tab to move its own focus.
    m_keyController->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    // The false connects the handler ahead of the default one, so returning true ends the handling
    // of the key.
    m_keyController->signal_key_pressed().connect(sigc::mem_fun(*this, &ScreenWindow::onKeyPressed),
                                                  false);
    add_controller(m_keyController);
    signal_close_request().connect(sigc::mem_fun(*this, &ScreenWindow::onCloseRequest), false);
}

void ScreenWindow::setHint(const std::string &text)
{
    m_hint.set_text(text);
}

bool ScreenWindow::hintFits(const std::string &text)
{
    int width = 0;
    int height = 0;
    m_hint.create_pango_layout(text)->get_pixel_size(width, height);
    // The margin takes 4 pixels on each side, so a hint fits only if it is at least 8 pixels
    // narrower than the screen.
    return width <= ScreenLayout::screenWidth - 2 * hintMargin;
}

void ScreenWindow::setKeyList(const std::vector<std::string> &lines)
{
    std::string text;
    int widest = 0;
    for (const auto &line : lines) {
        text += (text.empty() ? "" : "\n") + line;
        if (const auto tab = line.find('\t'); tab != std::string::npos) {
            int width = 0;
            int height = 0;
            m_keyList.create_pango_layout(line.substr(0, tab))->get_pixel_size(width, height);
            widest = std::max(widest, width);
        }
    }
    // The tab position is in pixels. If the widest text before a tab measures 90, the second
    // column starts at 90 + 24 = 114 on each line. Lines without a tab don't count towards the
    // widest.
    Pango::TabArray tabs(1, true);
    tabs.set_tab(0, Pango::TabAlign::LEFT, widest + keyListColumnGap);
    m_keyList.set_tabs(tabs);
    m_keyList.set_text(text);
    m_keyList.set_visible(!lines.empty());
}

bool ScreenWindow::onKeyPressed(unsigned keyValue, unsigned, Gdk::ModifierType state)
{
    const auto event = m_keyController->get_current_event();
    // Pressing Control on the way to a combination would otherwise be emitted as an unassigned key
    // first.
    if (event && event->is_modifier())
        return false;
    const bool control =
        (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    const KeyboardKey *key = windowKey(keyValue, control);
    // An unassigned key is emitted too, but the false returned for it lets GTK go on handling it.
    m_keyPressed.emit(key);
    return key != nullptr;
}

bool ScreenWindow::onCloseRequest()
{
    m_closeRequested.emit();
    return true; // The front end closes the window itself.
}

} // namespace boxhost
