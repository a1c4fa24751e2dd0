/*
 * Turns a list of timed flood sizes into a PNG chart. plotFlood scans the times to fix the axis
 * range, then builds two functions that map MiB and milliseconds to pixels, and grid, labels and
 * curves are placed through them. A plotter wraps the cairo context and one text layout that is
 * reused for each label. Paint order matters: white ground, grid, axes, then the curves on top.
 */
#include "floodplot.h"

#include <cairomm/context.h>
#include <cairomm/surface.h>
#include <pangomm/layout.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "picturefonts.h"

namespace bench {
namespace {

constexpr int plotWidth = 720;
constexpr int plotHeight = 440;
constexpr double left = 80, right = 690, top = 40, bottom = 380;

struct colour {
    double r, g, b;
};
constexpr colour oursColour{0.20, 0.47, 0.88};
constexpr colour baselineColour{0.88, 0.26, 0.23};
constexpr colour inkColour{0.15, 0.15, 0.18};
constexpr colour gridColour{0.85, 0.86, 0.89};

std::string number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

class plotter {
public:
    plotter(const Cairo::RefPtr<Cairo::Context> &cr, const Glib::RefPtr<Pango::Context> &text)
        : m_cr(cr), m_layout(Pango::Layout::create(text))
    {
        Pango::FontDescription font("DejaVu Sans");
        // Pango counts in units of 1/PANGO_SCALE, so this is 13 pixels whatever the font
        // resolution.
        font.set_absolute_size(13 * PANGO_SCALE);
        m_layout->set_font_description(font);
    }

    // Sets text with its anchor at (x, y): xAlign and yAlign 0 left/top, 0.5 centred, 1
    // right/bottom.
    void text(const std::string &what, double x, double y, double xAlign, double yAlign,
              const colour &c = inkColour)
    {
        m_layout->set_text(what);
        // The size is known only once the text is set. A label 50 wide with xAlign 1 at x = 72
        // starts at 22.
        int w = 0, h = 0;
        m_layout->get_pixel_size(w, h);
        m_cr->set_source_rgb(c.r, c.g, c.b);
        m_cr->move_to(x - xAlign * w, y - yAlign * h);
        m_layout->show_in_cairo_context(m_cr);
    }

    void line(double x0, double y0, double x1, double y1, const colour &c, double width)
    {
        m_cr->set_source_rgb(c.r, c.g, c.b);
        m_cr->set_line_width(width);
        m_cr->move_to(x0, y0);
        m_cr->line_to(x1, y1);
        m_cr->stroke();
    }

private:
    Cairo::RefPtr<Cairo::Context> m_cr;
    Glib::RefPtr<Pango::Layout> m_layout;
};

} // namespace

void plotFlood(const std::vector<floodPoint> &points, const std::string &oursName,
               const std::string &baselineName, const std::string &path)
{
    if (points.size() < 2)
        throw std::runtime_error("a plot needs two sizes at least");
    double lowMs = points.front().baselineMs, highMs = lowMs;
    for (const floodPoint &p : points) {
        lowMs = std::min({lowMs, p.oursMs, p.baselineMs});
        highMs = std::max({highMs, p.oursMs, p.baselineMs});
    }
    // Whole decades of milliseconds on the time axis, powers of two of MiB on the size axis.
    const double lowDecade = std::floor(std::log10(std::max(lowMs, 0.1)));
    // At least one decade apart, or y() would divide by zero: when every time is exactly 10 ms,
    // floor and ceil both give 1, and this makes the range 1 to 2.
    const double highDecade = std::max(std::ceil(std::log10(std::max(highMs, 0.1))), lowDecade + 1);
    const double lowSize = std::log2(points.front().mib), highSize = std::log2(points.back().mib);
    // From 1 to 64 MiB the logarithms run from 0 to 6, so 8 MiB lands halfway, at 80 + 3/6 * 610 =
    // 385. The first and last sizes must differ, since their distance is the divisor.
    const auto x = [&](double mib) {
        return left + (std::log2(mib) - lowSize) / (highSize - lowSize) * (right - left);
    };
    // Cairo's y grows downwards, hence the subtraction from bottom: with decades 1 to 3, 100 ms
    // lands at 380 - 1/2 * 340 = 210. Times below 0.1 ms are drawn as 0.1, which keeps the
    // logarithm finite at zero.
    const auto y = [&](double ms) {
        return bottom - (std::log10(std::max(ms, 0.1)) - lowDecade) / (highDecade - lowDecade) *
                            (bottom - top);
    };

    auto surface =
        Cairo::ImageSurface::create(Cairo::Surface::Format::RGB24, plotWidth, plotHeight);
    auto cr = Cairo::Context::create(surface);
    cr->set_source_rgb(1, 1, 1);
    cr->paint();
    const boxhost::pictureFonts fonts;
    {
        plotter plot(cr, fonts.createContext());
        for (double decade = lowDecade; decade <= highDecade; ++decade)
            for (const double step : {1, 2, 5}) {
                const double ms = step * std::pow(10.0, decade);
                // In the last decade only step 1 fits, so the grid ends on the top edge.
                if (ms > std::pow(10.0, highDecade))
                    break;
                plot.line(left, y(ms), right, y(ms), gridColour, 1);
                plot.text(number(ms) + " ms", left - 8, y(ms), 1, 0.5);
            }
        for (const floodPoint &p : points) {
            plot.line(x(p.mib), top, x(p.mib), bottom, gridColour, 1);
            plot.text(number(p.mib) + " MiB", x(p.mib), bottom + 8, 0.5, 0);
        }
        plot.line(left, bottom, right, bottom, inkColour, 1.5);
        plot.line(left, top, left, bottom, inkColour, 1.5);
        plot.text("Flood through the connect window: time against size", left, 12, 0, 0);

        const auto series = [&](const std::function<double(const floodPoint &)> &ms,
                                const colour &c, const std::string &name, double legendY) {
            for (std::size_t i = 1; i < points.size(); ++i)
                plot.line(x(points[i - 1].mib), y(ms(points[i - 1])), x(points[i].mib),
                          y(ms(points[i])), c, 2.5);
            for (const floodPoint &p : points) {
                // The dots use the source colour the last segment left, which is c because there
                // are at least two points. fill() clears the path, so the dots are not joined.
                cr->arc(x(p.mib), y(ms(p)), 4, 0, 2 * M_PI);
                cr->fill();
            }
            plot.line(left + 20, legendY, left + 50, legendY, c, 2.5);
            plot.text(name, left + 58, legendY, 0, 0.5, c);
        };
        series([](const floodPoint &p) { return p.oursMs; }, oursColour, oursName, top + 18);
        series([](const floodPoint &p) { return p.baselineMs; }, baselineColour, baselineName,
               top + 38);
    }
    surface->flush();
    try {
        surface->write_to_png(path);
    } catch (const std::exception &) {
        throw std::runtime_error("cannot write the plot " + path);
    }
}

} // namespace bench
