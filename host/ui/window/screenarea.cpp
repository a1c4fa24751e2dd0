/*
 * Draws the painted box screen centred in a GTK drawing area and turns mouse clicks into box
 * screen pixels. Drawing and clicks both use screenOrigin(), so a click matches the pixel seen
 * under it. The press point is kept until the release, when both points go out through one signal.
 */
#include "screenarea.h"

#include <gtkmm/gestureclick.h>

#include "picturepainter.h"
#include "screenlayout.h"

namespace boxhost {

screenArea::screenArea(const picturePainter &painter, windowsFn windows)
    : m_painter(painter), m_windows(std::move(windows))
{
    set_content_width(screenLayout::screenWidth);
    set_content_height(screenLayout::screenHeight);
    set_draw_func([this](const Cairo::RefPtr<Cairo::Context> &cr, int, int) { draw(cr); });

    const auto click = Gtk::GestureClick::create();
    click->signal_pressed().connect(
        [this](int, double x, double y) { m_pressedAt = toScreen(x, y); });
    click->signal_released().connect(
        [this](int, double x, double y) { m_clicked.emit(m_pressedAt, toScreen(x, y)); });
    add_controller(click);
}

ePoint screenArea::screenOrigin() const
{
    return {(get_width() - screenLayout::screenWidth) / 2,
            (get_height() - screenLayout::screenHeight) / 2};
}

ePoint screenArea::toScreen(double x, double y) const
{
    const ePoint origin = screenOrigin();
    // With 100 spare pixels across, the origin is 50 and a press at 60.9 gives 60 - 50 = 10. A
    // press in the left margin gives a negative x.
    return {static_cast<int>(x) - origin.x, static_cast<int>(y) - origin.y};
}

void screenArea::draw(const Cairo::RefPtr<Cairo::Context> &cr)
{
    const ePoint origin = screenOrigin();
    cr->set_source(m_painter.paint(m_windows()), origin.x, origin.y);
    cr->paint();
}

} // namespace boxhost
