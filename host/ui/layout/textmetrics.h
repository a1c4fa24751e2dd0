// How a painter measures text, so that the one layout fits lines to cells and to pixels alike.
// The layout asks; the painter answers in screen pixels.
#pragma once

#include <string>

#include "screenitem.h"

namespace boxhost {

class textMetrics {
public:
    virtual ~textMetrics() = default;
    // The advance of text (valid UTF-8, one line) in pixels when set in role.
    virtual int width(textRole role, const std::string &text) const = 0;
    // The height of one line of role, in pixels; lines are stacked at this pitch.
    virtual int lineHeight(textRole role) const = 0;
    // The same for text set in role and fitted as fit; as for normal, unless the painter can
    // set text closer or smaller.
    virtual int fittedWidth(textRole role, textFit fit, const std::string &text) const
    {
        (void)fit;
        return width(role, text);
    }
    virtual int fittedLineHeight(textRole role, textFit fit) const
    {
        (void)fit;
        return lineHeight(role);
    }
};

} // namespace boxhost
