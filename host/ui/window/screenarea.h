// The box screen inside the desktop window: a drawing area exactly as large as the box's screen
// that shows the windows as the picture painter draws them, pixel for pixel the picture of the
// snapshot step. Owns nothing of the widget tree; asks for the windows each time it draws.
#pragma once

#include <gtkmm/drawingarea.h>

#include <functional>
#include <vector>

class eWidget;

namespace boxhost {

class picturePainter;

class screenArea : public Gtk::DrawingArea {
public:
    using windowsFn = std::function<std::vector<const eWidget *>()>;

    // Draws with painter (not owned, must outlive the area) the windows windows() names, in
    // order, at each frame that follows a repaint().
    screenArea(const picturePainter &painter, windowsFn windows);

    // Asks for the screen to be drawn anew; any number of calls before the next frame of the
    // desktop make one drawing.
    void repaint() { queue_draw(); }

private:
    void draw(const Cairo::RefPtr<Cairo::Context> &cr, int width, int height);

    const picturePainter &m_painter;
    windowsFn m_windows;
};

} // namespace boxhost
