/*
 * Measures text with Pango, using one prepared layout for each pair of role and fit. The
 * constructor sets the font, size and letter spacing of each layout and records its line height,
 * so later calls only replace the text. The plain width and height are the fitted ones with the
 * normal fit.
 */
#include "pangometrics.h"

#include <pangomm/attrlist.h>
#include <pangomm/fontdescription.h>

#include <cmath>

namespace boxhost {
namespace {

// The sizes are large enough to read on a television.
int pixelSize(textRole role)
{
    switch (role) {
    case textRole::title:
        return 20;
    case textRole::help:
        return 15;
    case textRole::body:
    default:
        return 17;
    }
}

constexpr int lineGapPixels = 3;

// Applies to each letter, so 30 condensed letters come out roughly 30 pixels narrower.
constexpr int condensedSpacingPixels = -1;
constexpr double smallScale = 0.82;

bool isSmall(textFit fit)
{
    return fit == textFit::small || fit == textFit::smallCondensed;
}

bool isCondensed(textFit fit)
{
    return fit == textFit::condensed || fit == textFit::smallCondensed;
}

} // namespace

// Gives each role a run of textFitCount slots, so role 1 with fit 2 lands at textFitCount + 2.
// Role values must stay below roleCount.
std::size_t pangoMetrics::index(textRole role, textFit fit)
{
    return static_cast<std::size_t>(role) * textFitCount + static_cast<std::size_t>(fit);
}

pangoMetrics::pangoMetrics(const Glib::RefPtr<Pango::Context> &context)
{
    // Every role and fit must be listed here, because a pair left out would have no layout to
    // measure with.
    for (textRole role : {textRole::title, textRole::body, textRole::help}) {
        for (textFit fit :
             {textFit::normal, textFit::condensed, textFit::small, textFit::smallCondensed}) {
            Pango::FontDescription font("DejaVu Sans");
            const double size = pixelSize(role) * (isSmall(fit) ? smallScale : 1.0);
            // Pango counts in units of 1/1024 pixel. Small body text is 17 * 0.82 = 13.94 pixels,
            // which becomes 14275 units. An absolute size does not depend on the context's
            // resolution.
            font.set_absolute_size(std::round(size * PANGO_SCALE));
            auto layout = Pango::Layout::create(context);
            layout->set_font_description(font);
            if (isCondensed(fit)) {
                Pango::AttrList attributes;
                auto spacing = Pango::Attribute::create_attr_letter_spacing(condensedSpacingPixels *
                                                                            PANGO_SCALE);
                attributes.insert(spacing);
                layout->set_attributes(attributes);
            }
            // The line is already fitted, so Pango must not break it or change its direction.
            layout->set_single_paragraph_mode(true);
            layout->set_auto_dir(false);
            // One letter is enough, because the line height comes from the font.
            layout->set_text("X");
            int w = 0, h = 0;
            layout->get_pixel_size(w, h);
            m_layouts[index(role, fit)] = layout;
            m_lineHeights[index(role, fit)] = h + lineGapPixels;
        }
    }
}

int pangoMetrics::width(textRole role, const std::string &text) const
{
    return fittedWidth(role, textFit::normal, text);
}

int pangoMetrics::lineHeight(textRole role) const
{
    return fittedLineHeight(role, textFit::normal);
}

int pangoMetrics::fittedWidth(textRole role, textFit fit, const std::string &text) const
{
    int w = 0, h = 0;
    layout(role, fit, text)->get_pixel_size(w, h);
    return w;
}

int pangoMetrics::fittedLineHeight(textRole role, textFit fit) const
{
    return m_lineHeights[index(role, fit)];
}

int pangoMetrics::textTop()
{
    // Rounds down, so a gap of 3 puts 1 pixel above the text and leaves 2 below.
    return lineGapPixels / 2;
}

Glib::RefPtr<Pango::Layout> pangoMetrics::layout(textRole role, textFit fit,
                                                 const std::string &text) const
{
    const auto &layout = m_layouts[index(role, fit)];
    layout->set_text(text);
    return layout;
}

} // namespace boxhost
