// How text sits in the terminal's character cells of 8 x 16 screen pixels: the terminal
// painter's answer to the layout, and the split of a line into the glyphs it then writes, so the
// layout's measure and what the painter writes can never disagree.
#pragma once

#include <string>
#include <vector>

#include "textmetrics.h"

namespace boxhost {

// What one or two cells show: one character with any marks that combine with it.
struct glyph {
    std::string text; // UTF-8 (ASCII when the terminal is not a UTF-8 one)
    int width = 1;    // cells: 1, or 2 for a wide character
};

class cellMetrics : public textMetrics {
public:
    static constexpr int cellWidth = 8;
    static constexpr int cellHeight = 16;

    // unicode: the terminal shows UTF-8, and LC_CTYPE tells how wide each character is. Otherwise
    // every character that is not ASCII stands as one ASCII character.
    explicit cellMetrics(bool unicode) : m_unicode(unicode) {}

    int width(textRole role, const std::string &text) const override;
    int lineHeight(textRole role) const override;

    // text (UTF-8; each ill-formed part counts as one unknown character) as the glyphs the terminal
    // shows, one after the other: a character the terminal cannot show stands as U+FFFD (or "?"),
    // marks join the character before them.
    std::vector<glyph> glyphs(const std::string &text) const;
    bool unicode() const { return m_unicode; }

private:
    bool m_unicode;
};

} // namespace boxhost
