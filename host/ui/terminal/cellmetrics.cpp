/*
 * Turns UTF-8 text into glyphs of one or two cells and measures text by adding up their widths.
 * glyphs() does the real work, and width() takes a shortcut for plain ASCII that gives the same
 * result. Widths are multiples of cellWidth, so layout code can treat cells as pixels. Without
 * unicode, each decoded character takes exactly one cell.
 */
#include "cellmetrics.h"

#include <algorithm>
#include <cwchar>

#include "utf8sequence.h"

namespace boxhost {
namespace {

const char *const replacementCharacter = "\xEF\xBF\xBD";
// A curses cell holds no more than this.
constexpr int maxCombiningMarks = 4;

// Writes one to four bytes, six bits in each byte after the first. U+00E9 takes the second branch:
// 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char asciiFallback(char32_t c)
{
    switch (c) {
    case 0x2026: // The ellipsis.
        return '~';
    case 0x2502:
        return '|';
    case 0x2500:
        return '-';
    default:
        return '?';
    }
}

} // namespace

int CellMetrics::width(TextRole, const std::string &text) const
{
    // Most output is printable ASCII, which needs no glyphs to be measured.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return static_cast<int>(text.size()) * cellWidth;
    int cells = 0;
    for (const Glyph &g : glyphs(text))
        cells += g.width;
    return cells * cellWidth;
}

bool CellMetrics::showsEveryCharacter(const std::string &text) const
{
    if (m_unicode)
        return true;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Sequence sequence = decodeUtf8(text, at);
        at += sequence.length;
        // Only characters from 0x80 up are looked up, so a question mark that is really in the
        // text does not count as a missing character.
        if (sequence.valid && sequence.codePoint >= 0x80 &&
            asciiFallback(sequence.codePoint) == '?')
            return false;
    }
    return true;
}

int CellMetrics::lineHeight(TextRole) const
{
    return cellHeight;
}

std::vector<Glyph> CellMetrics::glyphs(const std::string &text) const
{
    std::vector<Glyph> out;
    out.reserve(text.size());
    int marksOnLastGlyph = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Sequence sequence = decodeUtf8(text, at);
        at += sequence.length;
        const char32_t c = sequence.valid ? sequence.codePoint : 0xFFFD;
        if (c < 0x20 || c == 0x7F) { // Display text has no control characters, but other text may.
            out.push_back({m_unicode ? replacementCharacter : "?", 1});
            marksOnLastGlyph = 0;
            continue;
        }
        if (!m_unicode) {
            out.push_back({std::string(1, c < 0x80 ? static_cast<char>(c) : asciiFallback(c)), 1});
            continue;
        }
        // wcwidth() gives 0 for a combining mark and -1 for a character the locale cannot print.
        const int cells = c < 0x80 ? 1 : ::wcwidth(static_cast<wchar_t>(c));
        // A mark joins the glyph before it: "e" followed by U+0301 is one glyph of three bytes and
        // one cell. At the start of the text a space is added to carry it. Marks beyond
        // maxCombiningMarks are dropped.
        if (cells == 0) {
            if (out.empty()) {
                out.push_back({" ", 1});
                marksOnLastGlyph = 0;
            }
            if (marksOnLastGlyph < maxCombiningMarks) {
                appendUtf8(out.back().text, c);
                ++marksOnLastGlyph;
            }
            continue;
        }
        Glyph g;
        // The replacement keeps Glyph's default width of 1.
        if (cells < 0 || cells > 2) {
            g.text = replacementCharacter;
        } else {
            appendUtf8(g.text, c);
            g.width = cells;
        }
        out.push_back(std::move(g));
        marksOnLastGlyph = 0;
    }
    return out;
}

} // namespace boxhost
