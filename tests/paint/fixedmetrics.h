// A measure of text for layout tests: every character as wide as every other, like a terminal's
// cells, and a record of what was measured, so a test can bound the work done.
#pragma once

#include <algorithm>
#include <string>

#include "textmetrics.h"

namespace painttest {

// What a text that does not fit ends with.
inline const std::string ellipsis = "\xE2\x80\xA6";

class FixedMetrics : public boxhost::TextMetrics {
public:
    FixedMetrics(int characterWidth, int lineHeightPx)
        : m_characterWidth(characterWidth), m_lineHeight(lineHeightPx)
    {}

    int width(boxhost::TextRole, const std::string &text) const override
    {
        const std::size_t characters = countCharacters(text);
        ++calls;
        longest = std::max(longest, characters);
        return static_cast<int>(characters) * m_characterWidth;
    }
    int lineHeight(boxhost::TextRole) const override { return m_lineHeight; }

    static std::size_t countCharacters(const std::string &text)
    {
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    }

    mutable std::size_t calls = 0;   // measurements made
    mutable std::size_t longest = 0; // the most characters measured at once

private:
    int m_characterWidth;
    int m_lineHeight;
};

} // namespace painttest
