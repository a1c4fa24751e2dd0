#pragma once

#include <gtkmm/drawingarea.h>
#include <sigc++/signal.h>

#include <functional>
#include <vector>

#include "epoint.h"

class eWidget;

namespace boxhost {

class PicturePainter;

// Shows the box screen at its real size, with the same pixels as a snapshot.
class ScreenArea : public Gtk::DrawingArea {
public:
    using WindowsFn = std::function<std::vector<const eWidget *>()>;

    // The painter must outlive the area. windows is called for every frame that is drawn.
    ScreenArea(const PicturePainter &painter, WindowsFn windows);

    // Any number of calls before the next frame cause one redraw.
    void repaint() { queue_draw(); }

    // Reports where the primary mouse button went down and came up, in box screen pixels.
    sigc::signal<void(ePoint pressed, ePoint released)> &clicked() { return m_clicked; }

private:
    // The desktop may give the area extra room. The screen then stays centred at its own size.
    ePoint screenOrigin() const;
    ePoint toScreen(double x, double y) const;
    void draw(const Cairo::RefPtr<Cairo::Context> &cr);

    const PicturePainter &m_painter;
    WindowsFn m_windows;
    ePoint m_pressedAt;
    sigc::signal<void(ePoint, ePoint)> m_clicked;
};

} // namespace boxhost
