#include "textfitter.h"

#include <algorithm>

#include "utf8sequence.h"

namespace boxhost {
namespace {

const std::string ellipsis = "\xE2\x80\xA6";
// Kerning and rounding can make two joined texts this much wider or narrower than their sum.
constexpr int kerningSlack = 2;
// This is about one terminal cell, or a narrow letter of the picture font.
constexpr int narrowLetterWidth = 8;

bool startsCharacter(std::string_view text, std::size_t at)
{
    return at == text.size() || !isUtf8Continuation(text[at]);
}

// Finds character boundaries lazily, because the text may be very long.
class PrefixLengths {
public:
    explicit PrefixLengths(std::string_view text) : m_text(text) {}

    // Returns the size of the first k characters, or of the whole text if it has fewer.
    std::size_t bytes(std::size_t k)
    {
        while (m_offsets.size() <= k && m_offsets.back() < m_text.size()) {
            std::size_t i = m_offsets.back() + 1;
            while (!startsCharacter(m_text, i))
                ++i;
            m_offsets.push_back(i);
        }
        return m_offsets[std::min(k, m_offsets.size() - 1)];
    }

private:
    std::string_view m_text;
    std::vector<std::size_t> m_offsets{0};
};

// Stops counting once the count exceeds limit.
std::size_t countCharacters(std::string_view text, std::size_t limit)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size() && count <= limit; ++i)
        if (startsCharacter(text, i))
            ++count;
    return count;
}

} // namespace

TextFitter::TextFitter(const TextMetrics &metrics, TextRole role, int maxWidth, TextFit fit)
    : m_metrics(metrics), m_role(role), m_fit(fit), m_maxWidth(maxWidth),
      // No character is narrower than a pixel. This limit avoids measuring a very long line.
      m_maxCharacters(static_cast<std::size_t>(std::max(maxWidth, 0)) + 1)
{}

int TextFitter::width(const std::string &text) const
{
    return text.empty() ? 0 : m_metrics.fittedWidth(m_role, m_fit, text);
}

std::size_t TextFitter::bytesPerLineGuess() const
{
    return static_cast<std::size_t>(std::max(m_maxWidth / narrowLetterWidth, 0)) + 1;
}

int TextFitter::widthIfShort(std::string_view text) const
{
    // A character has at most four bytes.
    if (text.size() > 4 * (m_maxCharacters + 1) ||
        countCharacters(text, m_maxCharacters) > m_maxCharacters)
        return -1;
    return width(std::string(text));
}

bool TextFitter::fits(std::string_view text) const
{
    const int w = widthIfShort(text);
    return w >= 0 && w <= m_maxWidth;
}

std::size_t TextFitter::longestFittingPrefix(std::string_view word, const std::string &suffix) const
{
    if (word.empty())
        return 0;
    PrefixLengths prefixes(word);
    std::size_t lo = 0, hi = m_maxCharacters; // The longest prefix has lo to hi characters.
    const int suffixWidth = width(suffix);
    // Interpolating from the average character width usually needs only a few measurements.
    // Bisection takes over after four tries.
    std::size_t guess = std::min<std::size_t>(hi, 16);
    for (int tries = 0; lo < hi; ++tries) {
        const std::size_t length = prefixes.bytes(guess);
        const int w = width(std::string(word.substr(0, length)) + suffix);
        if (w <= m_maxWidth && length == word.size())
            return length;
        if (w <= m_maxWidth)
            lo = guess;
        else
            hi = guess - 1;
        if (lo >= hi)
            break;
        std::size_t next = (lo + hi + 1) / 2;
        if (tries < 4 && w > suffixWidth) {
            const double perCharacter = static_cast<double>(w - suffixWidth) / guess;
            const double full = (m_maxWidth - suffixWidth) / perCharacter;
            next = full < 0 ? 0 : static_cast<std::size_t>(full);
        }
        guess = std::clamp(next, lo + 1, hi);
    }
    return prefixes.bytes(lo);
}

std::string TextFitter::cut(const std::string &line) const
{
    if (fits(line))
        return line;
    std::string prefix = line.substr(0, longestFittingPrefix(line, ellipsis));
    while (!prefix.empty() && prefix.back() == ' ')
        prefix.pop_back();
    return fits(prefix + ellipsis) ? prefix + ellipsis : std::string();
}

struct TextFitter::LineInProgress {
    std::string text;
    int width = 0;          // The sum of the pieces.
    int uncertainty = 0;    // The most that width can be off.
    std::size_t length = 0; // In characters.
};

// Adding up the widths of words is cheap. The whole line is measured only when the sum is too close
// to the limit to decide.
bool TextFitter::appendIfFits(LineInProgress &current, std::string_view piece) const
{
    const std::size_t pieceLength = countCharacters(piece, m_maxCharacters);
    if (current.length + pieceLength > m_maxCharacters)
        return false;
    const int sum = current.width + width(std::string(piece));
    const int slack = current.text.empty() ? 0 : current.uncertainty + kerningSlack;
    if (sum + slack <= m_maxWidth) {
        current.width = sum;
        current.uncertainty = slack;
    } else if (sum - slack <= m_maxWidth) {
        const int whole = width(current.text + std::string(piece));
        if (whole > m_maxWidth)
            return false;
        current.width = whole;
        current.uncertainty = 0;
    } else {
        return false;
    }
    current.text += piece;
    current.length += pieceLength;
    return true;
}

void TextFitter::startLine(LineInProgress &current, std::string_view word,
                           std::vector<std::string> &lines) const
{
    int wordWidth = widthIfShort(word);
    while (!word.empty() && (wordWidth < 0 || wordWidth > m_maxWidth)) {
        std::size_t prefix = longestFittingPrefix(word, std::string());
        if (prefix == 0) // Take one character even though it does not fit.
            prefix = PrefixLengths(word).bytes(1);
        lines.emplace_back(word.substr(0, prefix));
        word.remove_prefix(prefix);
        wordWidth = widthIfShort(word);
    }
    current.text = word;
    current.width = word.empty() ? 0 : wordWidth;
    current.length = countCharacters(word, m_maxCharacters);
    current.uncertainty = 0;
}

std::vector<std::string> TextFitter::wrap(const std::string &line) const
{
    std::vector<std::string> lines;
    LineInProgress current;
    bool atStart = true; // A paragraph's leading spaces are kept as indentation.
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t wordStart = line.find_first_not_of(' ', at);
        if (wordStart == std::string::npos)
            break; // Only trailing spaces are left.
        std::size_t wordEnd = line.find(' ', wordStart);
        if (wordEnd == std::string::npos)
            wordEnd = line.size();
        const std::string_view piece = std::string_view(line).substr(at, wordEnd - at);
        const std::string_view word = piece.substr(wordStart - at);
        at = wordEnd;
        const bool joinable = !current.text.empty() || atStart;
        atStart = false;
        if (joinable && appendIfFits(current, piece))
            continue;
        if (!current.text.empty())
            lines.push_back(current.text);
        startLine(current, word, lines);
    }
    if (!current.text.empty() || lines.empty())
        lines.push_back(current.text);
    return lines;
}

} // namespace boxhost
