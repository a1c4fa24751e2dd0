#pragma once

#include <pangomm/context.h>
#include <pangomm/layout.h>

#include <array>

#include "textmetrics.h"

namespace boxhost {

// The painter draws with the same Pango layouts that measure, so the two agree to the pixel.
class PangoMetrics : public TextMetrics {
public:
    explicit PangoMetrics(const Glib::RefPtr<Pango::Context> &context);

    int width(TextRole role, const std::string &text) const override;
    int lineHeight(TextRole role) const override;
    int fittedWidth(TextRole role, TextFit fit, const std::string &text) const override;
    int fittedLineHeight(TextRole role, TextFit fit) const override;
    // Text is drawn this far below the top of its line.
    static int textTop();
    // The layout is shared: the next call with the same role and fit replaces its text.
    Glib::RefPtr<Pango::Layout> layout(TextRole role, TextFit fit, const std::string &text) const;

private:
    static constexpr int roleCount = 3;
    static std::size_t index(TextRole role, TextFit fit);

    std::array<Glib::RefPtr<Pango::Layout>, roleCount * textFitCount> m_layouts;
    std::array<int, roleCount * textFitCount> m_lineHeights;
};

} // namespace boxhost
