#include "pangometrics.h"

#include <pangomm/fontdescription.h>

namespace boxhost {
namespace {

// Sizes in pixels: large enough to read from the sofa.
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

// Room between lines of a text, so that a screenful of output stays easy to read.
constexpr int leadingOfLines = 3;

std::size_t index(textRole role)
{
    return static_cast<std::size_t>(role);
}

} // namespace

pangoMetrics::pangoMetrics(const Glib::RefPtr<Pango::Context> &context)
{
    for (textRole role : {textRole::title, textRole::body, textRole::help}) {
        Pango::FontDescription font("DejaVu Sans");
        font.set_absolute_size(pixelSize(role) * PANGO_SCALE);
        auto layout = Pango::Layout::create(context);
        layout->set_font_description(font);
        // Each layout holds one line the screen layout has fitted: nothing may break it again
        // or turn its direction about.
        layout->set_single_paragraph_mode(true);
        layout->set_auto_dir(false);
        layout->set_text("X");
        int w = 0, h = 0;
        layout->get_pixel_size(w, h);
        m_layouts[index(role)] = layout;
        m_lineHeights[index(role)] = h + leadingOfLines;
    }
}

int pangoMetrics::width(textRole role, const std::string &text) const
{
    int w = 0, h = 0;
    layout(role, text)->get_pixel_size(w, h);
    return w;
}

int pangoMetrics::lineHeight(textRole role) const
{
    return m_lineHeights[index(role)];
}

int pangoMetrics::textTop(textRole role) const
{
    (void)role;
    return leadingOfLines / 2;
}

Glib::RefPtr<Pango::Layout> pangoMetrics::layout(textRole role, const std::string &text) const
{
    const auto &layout = m_layouts[index(role)];
    layout->set_text(text);
    return layout;
}

} // namespace boxhost
