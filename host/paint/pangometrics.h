// Text measured and set with Pango in the picture font: the picture painter's answer to the
// layout's questions, and the text layouts it draws with, so both agree to the pixel.
#pragma once

#include <pangomm/context.h>
#include <pangomm/layout.h>

#include <array>

#include "textmetrics.h"

namespace boxhost {

class pangoMetrics : public textMetrics {
public:
    // Sets text on context (shared, kept alive by the metrics).
    explicit pangoMetrics(const Glib::RefPtr<Pango::Context> &context);

    int width(textRole role, const std::string &text) const override;
    int lineHeight(textRole role) const override;
    // Where the text of role starts below the top of its line box, which leaves room between
    // lines.
    int textTop(textRole role) const;
    // The layout of role holding text (valid UTF-8), ready to draw; it stays valid until the
    // next call for the same role.
    Glib::RefPtr<Pango::Layout> layout(textRole role, const std::string &text) const;

private:
    std::array<Glib::RefPtr<Pango::Layout>, 3> m_layouts; // by textRole
    std::array<int, 3> m_lineHeights;
};

} // namespace boxhost
