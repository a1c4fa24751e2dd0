#pragma once

#include <pangomm/context.h>
#include <pangomm/layout.h>

#include <array>

#include "textmetrics.h"

namespace boxhost {

// The painter draws with the same Pango layouts that measure, so the two agree to the pixel.
class pangoMetrics : public textMetrics {
public:
    explicit pangoMetrics(const Glib::RefPtr<Pango::Context> &context);

    int width(textRole role, const std::string &text) const override;
    int lineHeight(textRole role) const override;
    int fittedWidth(textRole role, textFit fit, const std::string &text) const override;
    int fittedLineHeight(textRole role, textFit fit) const override;
    // Text is drawn this far below the top of its line.
    static int textTop();
    // The layout is shared: the next call with the same role and fit replaces its text.
    Glib::RefPtr<Pango::Layout> layout(textRole role, textFit fit, const std::string &text) const;

private:
    static constexpr int roleCount = 3;
    static std::size_t index(textRole role, textFit fit);

    std::array<Glib::RefPtr<Pango::Layout>, roleCount * textFitCount> m_layouts;
    std::array<int, roleCount * textFitCount> m_lineHeights;
};

} // namespace boxhost
