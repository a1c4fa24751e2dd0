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
    // Condensed sets the letters a pixel closer, small in a size about a fifth smaller.
    int fittedWidth(textRole role, textFit fit, const std::string &text) const override;
    int fittedLineHeight(textRole role, textFit fit) const override;
    // Where the text of role starts below the top of its line box, which leaves room between
    // lines.
    int textTop(textRole role, textFit fit = textFit::normal) const;
    // The layout of role and fit holding text (valid UTF-8), ready to draw; it stays valid until
    // the next call for the same role and fit.
    Glib::RefPtr<Pango::Layout> layout(textRole role, const std::string &text) const;
    Glib::RefPtr<Pango::Layout> layout(textRole role, textFit fit, const std::string &text) const;

private:
    static constexpr int roleCount = 3;
    static std::size_t index(textRole role, textFit fit);

    std::array<Glib::RefPtr<Pango::Layout>, roleCount * textFitCount> m_layouts;
    std::array<int, roleCount * textFitCount> m_lineHeights;
};

} // namespace boxhost
