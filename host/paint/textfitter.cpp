#include "textfitter.h"

#include <algorithm>

namespace boxhost {
namespace {

const std::string ellipsis = "\xE2\x80\xA6";

bool startsCharacter(std::string_view text, std::size_t at)
{
    return at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

// at[k] is the length in bytes of the first k characters of text, for k up to its length or to
// limit, whichever is less.
std::vector<std::size_t> headLengths(std::string_view text, std::size_t limit)
{
    std::vector<std::size_t> at{0};
    for (std::size_t i = 1; i <= text.size() && at.size() <= limit; ++i)
        if (startsCharacter(text, i))
            at.push_back(i);
    return at;
}

} // namespace

textFitter::textFitter(const textMetrics &metrics, textRole role, int maxWidth)
    : m_metrics(metrics), m_role(role), m_maxWidth(maxWidth),
      // No character is narrower than a pixel, so no more than this many can fit: a long output
      // line then costs a few measurements of short heads, never one of the whole line.
      m_mostCharacters(static_cast<std::size_t>(std::max(maxWidth, 0)) + 1)
{}

int textFitter::width(const std::string &text) const
{
    return text.empty() ? 0 : m_metrics.width(m_role, text);
}

bool textFitter::fits(std::string_view text) const
{
    if (headLengths(text, m_mostCharacters + 1).size() > m_mostCharacters + 1)
        return false;
    return width(std::string(text)) <= m_maxWidth;
}

std::size_t textFitter::longestFittingHead(std::string_view word, const std::string &tail) const
{
    const std::vector<std::size_t> at = headLengths(word, m_mostCharacters);
    std::size_t lo = 0, hi = at.size() - 1; // the answer is at[k] for the largest k that fits
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(std::string(word.substr(0, at[mid])) + tail))
            lo = mid;
        else
            hi = mid - 1;
    }
    return at[lo];
}

std::string textFitter::cut(const std::string &line) const
{
    if (fits(line))
        return line;
    std::string head = line.substr(0, longestFittingHead(line, ellipsis));
    while (!head.empty() && head.back() == ' ')
        head.pop_back();
    return fits(head + ellipsis) ? head + ellipsis : std::string();
}

std::vector<std::string> textFitter::wrap(const std::string &line) const
{
    std::vector<std::string> lines;
    std::string current;
    bool atStart = true; // a paragraph's leading blanks are kept: they indent
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t wordStart = line.find_first_not_of(' ', at);
        if (wordStart == std::string::npos)
            break; // trailing blanks show nothing
        std::size_t wordEnd = line.find(' ', wordStart);
        if (wordEnd == std::string::npos)
            wordEnd = line.size();
        const std::string gap = line.substr(at, wordStart - at);
        const std::string word = line.substr(wordStart, wordEnd - wordStart);
        at = wordEnd;

        const bool joinable = !current.empty() || atStart;
        atStart = false;
        if (joinable && fits(current + gap + word)) {
            current += gap + word;
            continue;
        }
        // The blanks at a break go with it.
        if (!current.empty())
            lines.push_back(current);
        current.clear();
        // A word too wide for a whole line is broken where the line is full.
        std::string_view rest = word;
        while (!rest.empty() && !fits(rest)) {
            std::size_t head = longestFittingHead(rest, std::string());
            if (head == 0) // not even one character fits: take it anyway
                head = headLengths(rest, 1).back();
            lines.emplace_back(rest.substr(0, head));
            rest.remove_prefix(head);
        }
        current = rest;
    }
    if (!current.empty() || lines.empty())
        lines.push_back(current);
    return lines;
}

} // namespace boxhost
