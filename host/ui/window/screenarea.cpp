#include "screenarea.h"

#include "picturepainter.h"
#include "screenlayout.h"

namespace boxhost {

screenArea::screenArea(const picturePainter &painter, windowsFn windows)
    : m_painter(painter), m_windows(std::move(windows))
{
    set_content_width(screenLayout::screenWidth);
    set_content_height(screenLayout::screenHeight);
    set_draw_func(sigc::mem_fun(*this, &screenArea::draw));
}

void screenArea::draw(const Cairo::RefPtr<Cairo::Context> &cr, int width, int height)
{
    const auto picture = m_painter.paint(m_windows());
    // Should the desktop give the area more room than the screen, the screen stays centred at
    // its own size: a box screen has no other.
    cr->set_source(picture, (width - screenLayout::screenWidth) / 2,
                   (height - screenLayout::screenHeight) / 2);
    cr->paint();
}

} // namespace boxhost
