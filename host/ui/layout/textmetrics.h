#pragma once

#include <string>

#include "screenitem.h"

namespace boxhost {

// How a painter measures one line of valid UTF-8, in screen pixels.
class textMetrics {
public:
    virtual ~textMetrics() = default;
    virtual int width(textRole role, const std::string &text) const = 0;
    // The height includes the space between lines.
    virtual int lineHeight(textRole role) const = 0;
    // A painter that can condense or shrink text overrides these two.
    virtual int fittedWidth(textRole role, textFit, const std::string &text) const
    {
        return width(role, text);
    }
    virtual int fittedLineHeight(textRole role, textFit) const { return lineHeight(role); }
};

} // namespace boxhost
