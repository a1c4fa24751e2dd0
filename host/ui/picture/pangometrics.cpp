/*
 * Builds one Pango layout and one line height for each pair of role and fit in the constructor.
 * Measuring then only sets the text of the prepared layout and reads its size, while line heights
 * come straight from a table.
 */
#include "pangometrics.h"

#include <pangomm/attrlist.h>
#include <pangomm/fontdescription.h>

#include <cmath>

namespace boxhost {
namespace {

// The sizes are large enough to read on a television.
int pixelSize(TextRole role)
{
    switch (role) {
    case TextRole::title:
        return 20;
    case TextRole::help:
        return 15;
    case TextRole::body:
    default:
        return 17;
    }
}

constexpr int lineGapPixels = 3;

// Condensed text has each letter moved one pixel closer to the next. Small text scales the font
// instead, and smallCondensed does both.
constexpr int condensedSpacingPixels = -1;
constexpr double smallScale = 0.82;

bool isSmall(TextFit fit)
{
    return fit == TextFit::small || fit == TextFit::smallCondensed;
}

bool isCondensed(TextFit fit)
{
    return fit == TextFit::condensed || fit == TextFit::smallCondensed;
}

} // namespace

// The fits of one role lie side by side. The result is in range only while the enumerators stay
// below roleCount and textFitCount.
std::size_t PangoMetrics::index(TextRole role, TextFit fit)
{
    return static_cast<std::size_t>(role) * textFitCount + static_cast<std::size_t>(fit);
}

PangoMetrics::PangoMetrics(const Glib::RefPtr<Pango::Context> &context)
{
    // The loops must cover each pair that index() can be asked for. A pair left out would have a
    // null layout and an uninitialised height.
    for (TextRole role : {TextRole::title, TextRole::body, TextRole::help}) {
        for (TextFit fit :
             {TextFit::normal, TextFit::condensed, TextFit::small, TextFit::smallCondensed}) {
            Pango::FontDescription font("DejaVu Sans");
            const double size = pixelSize(role) * (isSmall(fit) ? smallScale : 1.0);
            // An absolute size is in Pango units, PANGO_SCALE to the pixel, and ignores the
            // context's resolution. Small body text gets 17 * 0.82 = 13.94 pixels.
            font.set_absolute_size(std::round(size * PANGO_SCALE));
            auto layout = Pango::Layout::create(context);
            layout->set_font_description(font);
            if (isCondensed(fit)) {
                // The attribute has no range of its own, so it also covers texts that are set
                // later.
                Pango::AttrList attributes;
                auto spacing = Pango::Attribute::create_attr_letter_spacing(condensedSpacingPixels *
                                                                            PANGO_SCALE);
                attributes.insert(spacing);
                layout->set_attributes(attributes);
            }
            // The line is already fitted, so Pango must not break it or change its direction.
            layout->set_single_paragraph_mode(true);
            layout->set_auto_dir(false);
            // One sample letter stands for the whole font, so a line's height does not depend on
            // its text.
            layout->set_text("X");
            int w = 0, h = 0;
            layout->get_pixel_size(w, h);
            m_layouts[index(role, fit)] = layout;
            m_lineHeights[index(role, fit)] = h + lineGapPixels;
        }
    }
}

int PangoMetrics::width(TextRole role, const std::string &text) const
{
    return fittedWidth(role, TextFit::normal, text);
}

int PangoMetrics::lineHeight(TextRole role) const
{
    return fittedLineHeight(role, TextFit::normal);
}

int PangoMetrics::fittedWidth(TextRole role, TextFit fit, const std::string &text) const
{
    int w = 0, h = 0;
    layout(role, fit, text)->get_pixel_size(w, h);
    return w;
}

int PangoMetrics::fittedLineHeight(TextRole role, TextFit fit) const
{
    return m_lineHeights[index(role, fit)];
}

int PangoMetrics::textTop()
{
    // Integer division puts one of the three gap pixels above the text and leaves two below it.
    return lineGapPixels / 2;
}

Glib::RefPtr<Pango::Layout> PangoMetrics::layout(TextRole role, TextFit fit,
                                                 const std::string &text) const
{
    // The array is const here, but the layouts it points to are not. Even measuring changes shared
    // state, so two threads must not use one object at once.
    const auto &layout = m_layouts[index(role, fit)];
    layout->set_text(text);
    return layout;
}

} // namespace boxhost
