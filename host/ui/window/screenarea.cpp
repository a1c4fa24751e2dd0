#include "screenarea.h"

#include <gtkmm/gestureclick.h>

#include "picturepainter.h"
#include "screenlayout.h"

namespace boxhost {

ScreenArea::ScreenArea(const PicturePainter &painter, WindowsFn windows)
    : m_painter(painter), m_windows(std::move(windows))
{
    set_content_width(ScreenLayout::screenWidth);
    set_content_height(ScreenLayout::screenHeight);
    set_draw_func([this](const Cairo::RefPtr<Cairo::Context> &cr, int, int) { draw(cr); });

    const auto click = Gtk::GestureClick::create();
    click->signal_pressed().connect(
        [this](int, double x, double y) { m_pressedAt = toScreen(x, y); });
    click->signal_released().connect(
        [this](int, double x, double y) { m_clicked.emit(m_pressedAt, toScreen(x, y)); });
    add_controller(click);
}

ePoint ScreenArea::screenOrigin() const
{
    return {(get_width() - ScreenLayout::screenWidth) / 2,
            (get_height() - ScreenLayout::screenHeight) / 2};
}

ePoint ScreenArea::toScreen(double x, double y) const
{
    const ePoint origin = screenOrigin();
    return {static_cast<int>(x) - origin.x, static_cast<int>(y) - origin.y};
}

void ScreenArea::draw(const Cairo::RefPtr<Cairo::Context> &cr)
{
    const ePoint origin = screenOrigin();
    cr->set_source(m_painter.paint(m_windows()), origin.x, origin.y);
    cr->paint();
}

} // namespace boxhost
