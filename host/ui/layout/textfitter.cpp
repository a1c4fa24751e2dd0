#include "textfitter.h"

#include <algorithm>

namespace boxhost {
namespace {

const std::string ellipsis = "\xE2\x80\xA6";
// How far the sum of two widths may lie from the width of the two texts set together: kerning
// and rounding where they meet. A line is measured whole when the sum comes this close to full.
constexpr int joinSlack = 2;
// What a line's width is divided by for a guess of the characters it holds: about the advance
// of a narrow letter in the picture font, and one terminal cell.
constexpr int narrowLetter = 8;

bool startsCharacter(std::string_view text, std::size_t at)
{
    return at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

// The length in bytes of the first k characters of a text, found as far as asked for.
class characterHeads {
public:
    explicit characterHeads(std::string_view text) : m_text(text) {}

    // The length of the first k characters, or of the whole text when it has fewer.
    std::size_t bytes(std::size_t k)
    {
        while (m_at.size() <= k && m_at.back() < m_text.size()) {
            std::size_t i = m_at.back() + 1;
            while (!startsCharacter(m_text, i))
                ++i;
            m_at.push_back(i);
        }
        return m_at[std::min(k, m_at.size() - 1)];
    }

private:
    std::string_view m_text;
    std::vector<std::size_t> m_at{0};
};

// The characters of text, counting no further than past limit.
std::size_t charactersUpTo(std::string_view text, std::size_t limit)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size() && count <= limit; ++i)
        if (startsCharacter(text, i))
            ++count;
    return count;
}

} // namespace

textFitter::textFitter(const textMetrics &metrics, textRole role, int maxWidth, textFit fit)
    : m_metrics(metrics), m_role(role), m_fit(fit), m_maxWidth(maxWidth),
      // No character is narrower than a pixel, so no more than this many can fit: a long output
      // line then costs a few measurements of short heads, never one of the whole line.
      m_mostCharacters(static_cast<std::size_t>(std::max(maxWidth, 0)) + 1)
{}

int textFitter::width(const std::string &text) const
{
    return text.empty() ? 0 : m_metrics.fittedWidth(m_role, m_fit, text);
}

std::size_t textFitter::bytesPerLineGuess() const
{
    return static_cast<std::size_t>(std::max(m_maxWidth / narrowLetter, 0)) + 1;
}

int textFitter::widthIfFew(std::string_view text) const
{
    // A character has at most four bytes.
    if (text.size() > 4 * (m_mostCharacters + 1) ||
        charactersUpTo(text, m_mostCharacters) > m_mostCharacters)
        return -1;
    return width(std::string(text));
}

bool textFitter::fits(std::string_view text) const
{
    const int w = widthIfFew(text);
    return w >= 0 && w <= m_maxWidth;
}

std::size_t textFitter::longestFittingHead(std::string_view word, const std::string &tail) const
{
    if (word.empty())
        return 0;
    characterHeads heads(word);
    std::size_t lo = 0, hi = m_mostCharacters; // the answer: the largest k that fits
    const int tailWidth = width(tail);
    // Characters seldom differ much in width: each guess is where the average width measured so
    // far says the line is full, so that a head takes a few measurements; bisection takes over
    // when the guesses stop closing in.
    std::size_t guess = std::min<std::size_t>(hi, 16);
    for (int tries = 0; lo < hi; ++tries) {
        const std::size_t length = heads.bytes(guess);
        const int w = width(std::string(word.substr(0, length)) + tail);
        if (w <= m_maxWidth && length == word.size())
            return length; // all of it
        if (w <= m_maxWidth)
            lo = guess;
        else
            hi = guess - 1;
        if (lo >= hi)
            break;
        std::size_t next = (lo + hi + 1) / 2;
        if (tries < 4 && w > tailWidth) {
            const double perCharacter = static_cast<double>(w - tailWidth) / guess;
            const double full = (m_maxWidth - tailWidth) / perCharacter;
            next = full < 0 ? 0 : static_cast<std::size_t>(full);
        }
        guess = std::clamp(next, lo + 1, hi);
    }
    return heads.bytes(lo);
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

struct textFitter::lineInProgress {
    std::string text;
    int width = 0;          // of text, summed from its pieces
    int unsure = 0;         // how far width may lie from text's measure
    std::size_t length = 0; // the characters of text
};

bool textFitter::join(lineInProgress &current, std::string_view piece) const
{
    const std::size_t pieceLength = charactersUpTo(piece, m_mostCharacters);
    if (current.length + pieceLength > m_mostCharacters)
        return false;
    const int sum = current.width + width(std::string(piece));
    const int slack = current.text.empty() ? 0 : current.unsure + joinSlack;
    if (sum + slack <= m_maxWidth) {
        current.width = sum;
        current.unsure = slack;
    } else if (sum - slack <= m_maxWidth) {
        const int whole = width(current.text + std::string(piece));
        if (whole > m_maxWidth)
            return false;
        current.width = whole;
        current.unsure = 0;
    } else {
        return false;
    }
    current.text += piece;
    current.length += pieceLength;
    return true;
}

void textFitter::startWith(lineInProgress &current, std::string_view word,
                           std::vector<std::string> &lines) const
{
    // A word too wide for a whole line is broken where the line is full.
    int wordWidth = widthIfFew(word);
    while (!word.empty() && (wordWidth < 0 || wordWidth > m_maxWidth)) {
        std::size_t head = longestFittingHead(word, std::string());
        if (head == 0) // not even one character fits: take it anyway
            head = characterHeads(word).bytes(1);
        lines.emplace_back(word.substr(0, head));
        word.remove_prefix(head);
        wordWidth = widthIfFew(word);
    }
    current.text = word;
    current.width = word.empty() ? 0 : wordWidth;
    current.length = charactersUpTo(word, m_mostCharacters);
    current.unsure = 0;
}

std::vector<std::string> textFitter::wrap(const std::string &line) const
{
    std::vector<std::string> lines;
    lineInProgress current;
    bool atStart = true; // a paragraph's leading blanks are kept: they indent
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t wordStart = line.find_first_not_of(' ', at);
        if (wordStart == std::string::npos)
            break; // trailing blanks show nothing
        std::size_t wordEnd = line.find(' ', wordStart);
        if (wordEnd == std::string::npos)
            wordEnd = line.size();
        // The blanks before a word, and the word, as they would follow the line so far.
        const std::string_view piece = std::string_view(line).substr(at, wordEnd - at);
        const std::string_view word = piece.substr(wordStart - at);
        at = wordEnd;
        const bool joinable = !current.text.empty() || atStart;
        atStart = false;
        if (joinable && join(current, piece))
            continue;
        // The blanks at a break go with it.
        if (!current.text.empty())
            lines.push_back(current.text);
        startWith(current, word, lines);
    }
    if (!current.text.empty() || lines.empty())
        lines.push_back(current.text);
    return lines;
}

} // namespace boxhost
