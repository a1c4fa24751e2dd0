// The box screen inside the desktop window: a drawing area exactly as large as the box's screen
// that shows the windows as the picture painter draws them, pixel for pixel the picture of the
// snapshot step. Owns nothing of the widget tree; asks for the windows each time it draws.
#pragma once

#include <gtkmm/drawingarea.h>
#include <sigc++/signal.h>

#include <functional>
#include <vector>

#include "epoint.h"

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

    // Reports where the primary mouse button went down and came up, in box screen pixels.
    sigc::signal<void(ePoint pressed, ePoint released)> &clicked() { return m_clicked; }

private:
    // The desktop may give the area extra room. The screen then stays centred at its own size.
    ePoint screenOrigin() const;
    ePoint toScreen(double x, double y) const;
    void draw(const Cairo::RefPtr<Cairo::Context> &cr);

    const picturePainter &m_painter;
    windowsFn m_windows;
    ePoint m_pressedAt;
    sigc::signal<void(ePoint, ePoint)> m_clicked;
};

} // namespace boxhost
