#pragma once

#include <string>

#include "screenitem.h"

namespace boxhost {

// How a painter measures one line of valid UTF-8, in screen pixels.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual int width(TextRole role, const std::string &text) const = 0;
    // The height includes the space between lines.
    virtual int lineHeight(TextRole role) const = 0;
    // A painter that can condense or shrink text overrides these two.
    virtual int fittedWidth(TextRole role, TextFit, const std::string &text) const
    {
        return width(role, text);
    }
    virtual int fittedLineHeight(TextRole role, TextFit) const { return lineHeight(role); }
};

} // namespace boxhost
