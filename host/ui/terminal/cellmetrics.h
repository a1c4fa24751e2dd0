#pragma once

#include <string>
#include <vector>

#include "textmetrics.h"

namespace boxhost {

// One character with its combining marks.
struct Glyph {
    std::string text;
    int width = 1; // In cells: 1 or 2.
};

// Measures text with the same glyphs that the painter writes, so the two always agree.
class CellMetrics : public TextMetrics {
public:
    static constexpr int cellWidth = 8;
    static constexpr int cellHeight = 16;

    // With unicode, LC_CTYPE gives the width of each character. Without it, every character is
    // replaced by one ASCII character.
    explicit CellMetrics(bool unicode) : m_unicode(unicode) {}

    int width(TextRole role, const std::string &text) const override;
    int lineHeight(TextRole role) const override;

    // A character that is ill-formed or unprintable becomes U+FFFD, or "?" without unicode.
    std::vector<Glyph> glyphs(const std::string &text) const;
    bool unicode() const { return m_unicode; }
    // False if a character of the text has no ASCII stand-in and so shows as "?".
    bool showsEveryCharacter(const std::string &text) const;

private:
    bool m_unicode;
};

} // namespace boxhost
