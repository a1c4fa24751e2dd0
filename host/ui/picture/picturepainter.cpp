/*
 * Draws the screen onto a Cairo surface and saves it as a PNG. The windows first go through
 * ScreenLayout, which measures with the same metrics that later draw the text. One ItemPainter
 * then draws the resulting items in list order, so later ones cover earlier ones. The finished
 * surface goes to a temporary file that is renamed into place, or straight to the path if that is
 * not a regular file.
 */
#include "picturepainter.h"

#include <cairomm/context.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include "picturepalette.h"
#include "screenlayout.h"

namespace boxhost {
namespace {

using namespace palette;
using Context = Cairo::RefPtr<Cairo::Context>;

void setColour(const Context &cr, const Colour &c, double alpha = 1.0)
{
    cr->set_source_rgba(c.r, c.g, c.b, alpha);
}

// Only adds to the current path. The caller must then fill it or clip to it, which also clears it.
void addRect(const Context &cr, const eRect &r)
{
    cr->rectangle(r.left(), r.top(), r.width(), r.height());
}

// The half-pixel inset keeps a one-pixel outline sharp.
void addRoundedRect(const Context &cr, const eRect &r, double radius)
{
    // A stroke is centred on its path. An edge at 10.5 fills the pixel from 10 to 11, while one at
    // 10 would blur over two pixels.
    const double x = r.left() + 0.5, y = r.top() + 0.5;
    const double w = r.width() - 1.0, h = r.height() - 1.0;
    // A radius above half a side would make the corner arcs overlap. For a rectangle 20 wide and 9
    // high, h is 8, so a radius of 6 becomes 4.
    radius = std::min({radius, w / 2, h / 2});
    const double quarter = 3.14159265358979323846 / 2;
    // The new sub-path prevents a line from an earlier point to the first arc. Since y points
    // down, the angles run clockwise from the top right corner, and each arc() also draws the
    // straight side that leads to it.
    cr->begin_new_sub_path();
    cr->arc(x + w - radius, y + radius, radius, -quarter, 0);
    cr->arc(x + w - radius, y + h - radius, radius, 0, quarter);
    cr->arc(x + radius, y + h - radius, radius, quarter, 2 * quarter);
    cr->arc(x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
    cr->close_path();
}

void drawPanel(const Context &cr, const eRect &r, double radius, const Colour &fill,
               const Colour &edge)
{
    addRoundedRect(cr, r, radius);
    setColour(cr, fill);
    // The path is kept for the outline, which is drawn second so that the fill does not cover its
    // inner half.
    cr->fill_preserve();
    setColour(cr, edge);
    cr->set_line_width(1.0);
    cr->stroke();
}

// Draws single items on a shared context. The draw methods rely on paint() for the clip, and each
// draws its background before marks and text. The metrics are held by reference and must outlive
// the painter.
class ItemPainter {
public:
    ItemPainter(const Context &cr, const PangoMetrics &metrics) : m_cr(cr), m_metrics(metrics) {}

    void paint(const ScreenItem &item)
    {
        // clip() can only narrow the current region. Without save() and restore(), an item would
        // be cut to its overlap with the items before it.
        m_cr->save();
        if (item.kind == WidgetClass::window)
            drawShadow(item); // The shadow lies outside the clip.
        addRect(m_cr, item.clip);
        m_cr->clip();
        switch (item.kind) {
        case WidgetClass::window:
            drawWindow(item);
            break;
        case WidgetClass::label:
            drawLabel(item);
            break;
        case WidgetClass::button:
            drawButton(item);
            break;
        case WidgetClass::checkbox:
            drawCheckbox(item);
            break;
        case WidgetClass::statusBar:
            drawStatusBar(item);
            break;
        // These kinds draw nothing. Naming them, with no default, lets a compiler warn about a
        // kind that is not handled.
        case WidgetClass::widget:
        case WidgetClass::decoWidget:
            break;
        }
        m_cr->restore();
    }

private:
    void drawShadow(const ScreenItem &item)
    {
        const eRect &r = item.rect;
        // Four translucent rectangles, 8, 6, 4 and 2 pixels larger than the window, add up to a
        // soft edge. The opacity is 0.12 where only the largest lies and 1 - 0.88^4, about 0.4,
        // where all overlap.
        for (int spread = 8; spread >= 2; spread -= 2) {
            m_cr->rectangle(r.left() - spread / 2.0 + 6, r.top() - spread / 2.0 + 8,
                            r.width() + spread, r.height() + spread);
            m_cr->set_source_rgba(0, 0, 0, 0.12);
            m_cr->fill();
        }
    }

    void drawWindow(const ScreenItem &item)
    {
        // The edge colour fills the whole window first. What the title bar and client area leave
        // uncovered remains as the border.
        addRect(m_cr, item.rect);
        setColour(m_cr, windowEdge);
        m_cr->fill();

        const eRect &bar = item.titleBar;
        // Gradient coordinates are positions on the surface, not within the shape, so they must
        // follow the bar.
        auto gradient = Cairo::LinearGradient::create(0, bar.top(), 0, bar.bottom());
        gradient->add_color_stop_rgb(0, titleTop.r, titleTop.g, titleTop.b);
        gradient->add_color_stop_rgb(1, titleBottom.r, titleBottom.g, titleBottom.b);
        addRect(m_cr, bar);
        m_cr->set_source(gradient);
        m_cr->fill();
        // A translucent white line lightens the top pixel row of the bar.
        m_cr->rectangle(bar.left(), bar.top(), bar.width(), 1);
        m_cr->set_source_rgba(1, 1, 1, 0.25);
        m_cr->fill();

        addRect(m_cr, item.client);
        setColour(m_cr, clientFill);
        m_cr->fill();
        drawText(item, titleText);
    }

    void drawLabel(const ScreenItem &item)
    {
        if (item.decorated)
            drawPanel(m_cr, item.rect, 4, buttonFill, buttonEdge);
        drawKeyMark(item);
        drawText(item, bodyText);
    }

    void drawButton(const ScreenItem &item)
    {
        if (item.decorated)
            drawPanel(m_cr, item.rect, 6, item.focused ? focusFill : buttonFill,
                      item.focused ? focusEdge : buttonEdge);
        else if (item.focused)
            drawPanel(m_cr, item.rect, 6, clientFill, focusFill);
        drawKeyMark(item);
        // focusText belongs on focusFill, which only a decorated button gets. Without decoration,
        // focus changes just the panel and its outline, so the text keeps its normal colour.
        drawText(item, item.focused && item.decorated ? focusText : bodyText);
    }

    void drawCheckbox(const ScreenItem &item)
    {
        // The focus must show whether or not the box has its decoration.
        if (item.focused)
            drawPanel(m_cr, item.rect, 6, focusFill, focusEdge);
        else if (item.decorated)
            drawPanel(m_cr, item.rect, 6, buttonFill, buttonEdge);

        const eRect &b = item.checkMark;
        drawPanel(m_cr, b, 3, item.checked ? checkedFill : boxFill,
                  item.checked ? checkedEdge : boxEdge);
        if (item.checked) {
            // The points are fractions of the box, so the tick scales with it. In a box of 20 by
            // 20 at the origin they are (5, 10.4), (8.6, 14) and (15.2, 6).
            m_cr->move_to(b.left() + 0.25 * b.width(), b.top() + 0.52 * b.height());
            m_cr->line_to(b.left() + 0.43 * b.width(), b.top() + 0.70 * b.height());
            m_cr->line_to(b.left() + 0.76 * b.width(), b.top() + 0.30 * b.height());
            setColour(m_cr, tick);
            m_cr->set_line_width(2.5);
            m_cr->set_line_cap(Cairo::Context::LineCap::ROUND);
            m_cr->set_line_join(Cairo::Context::LineJoin::ROUND);
            m_cr->stroke();
        }
        drawText(item, item.focused ? focusText : bodyText);
    }

    void drawStatusBar(const ScreenItem &item)
    {
        if (item.decorated) {
            addRect(m_cr, item.rect);
            setColour(m_cr, barFill);
            m_cr->fill();
            m_cr->rectangle(item.rect.left(), item.rect.top(), item.rect.width(), 1);
            setColour(m_cr, windowEdge);
            m_cr->fill();
        }
        drawText(item, helpText);
    }

    void drawKeyMark(const ScreenItem &item)
    {
        // An empty rectangle means that the item has no mark, and its keyColour is then not used.
        if (isEmpty(item.keyMark))
            return;
        const Colour c = keyColour(item.keyColour);
        drawPanel(m_cr, item.keyMark, 4, c, Colour{c.r * 0.6, c.g * 0.6, c.b * 0.6});
    }

    void drawText(const ScreenItem &item, const Colour &c)
    {
        setColour(m_cr, c);
        for (const TextLine &line : item.lines) {
            // Each line has its own origin, so skipping an empty one does not move the others.
            if (line.text.empty())
                continue;
            // Pango draws from the top left corner of the layout, not from the baseline. The
            // layout must be shown before the next call to layout(), which may replace its text.
            m_cr->move_to(line.origin.x, line.origin.y + PangoMetrics::textTop());
            m_metrics.layout(item.role, line.fit, line.text)->show_in_cairo_context(m_cr);
        }
    }

    Context m_cr;
    const PangoMetrics &m_metrics;
};

} // namespace

// The metrics need a context from m_fonts, so the class must declare m_fonts first. Members are
// initialised in declaration order and destroyed in reverse, which also releases the context
// before the fonts.
PicturePainter::PicturePainter(const std::string &fontFile)
    : m_fonts(fontFile), m_metrics(m_fonts.createContext())
{}

Cairo::RefPtr<Cairo::ImageSurface> PicturePainter::paint(const std::vector<ScreenItem> &items) const
{
    auto surface = Cairo::ImageSurface::create(
        Cairo::Surface::Format::RGB24, ScreenLayout::screenWidth, ScreenLayout::screenHeight);
    auto cr = Cairo::Context::create(surface);
    auto gradient = Cairo::LinearGradient::create(0, 0, 0, ScreenLayout::screenHeight);
    gradient->add_color_stop_rgb(0, screenTop.r, screenTop.g, screenTop.b);
    gradient->add_color_stop_rgb(1, screenBottom.r, screenBottom.g, screenBottom.b);
    cr->set_source(gradient);
    // The gradient covers the whole surface, so no pixel is left undefined where there is no item.
    cr->paint();

    ItemPainter painter(cr, m_metrics);
    for (const ScreenItem &item : items)
        painter.paint(item);
    // Drawing must be complete before anything reads the pixels directly.
    surface->flush();
    return surface;
}

Cairo::RefPtr<Cairo::ImageSurface>
PicturePainter::paint(const std::vector<const eWidget *> &windows) const
{
    return paint(ScreenLayout(m_metrics).layOut(windows));
}

void PicturePainter::writePng(const std::vector<const eWidget *> &windows,
                              const std::string &path) const
{
    // Painting comes before any file is touched, so an exception here leaves path as it was.
    auto surface = paint(windows);
    // The rename ensures that a reader never sees half a picture. But it would replace a link, a
    // FIFO or a device such as /dev/null, so those are written directly.
    struct stat existing {};
    // lstat() examines a link itself, where stat() would report its target. If nothing exists at
    // path, direct is false and the rename creates the file.
    const bool direct = ::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode);
    // The partial file lies beside the target because a rename cannot cross file systems. The
    // process id keeps two processes from sharing it.
    const std::string partial = path + ".part-" + std::to_string(getpid());
    try {
        surface->write_to_png(direct ? path : partial);
        if (!direct)
            std::filesystem::rename(partial, path);
    } catch (const std::exception &) {
        // The partial file may not exist at this point, so the result of the removal is ignored.
        std::remove(partial.c_str());
        throw std::runtime_error("cannot write the picture " + path);
    }
}

} // namespace boxhost
