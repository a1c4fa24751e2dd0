#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "textmetrics.h"

namespace boxhost {

// Wraps or cuts display text to a width in pixels.
class TextFitter {
public:
    // The metrics must outlive the fitter.
    TextFitter(const TextMetrics &metrics, TextRole role, int maxWidth,
               TextFit fit = TextFit::normal);

    // Breaks at spaces and drops them. Breaks inside a word only when the word alone is too wide.
    // Returns at least one line, and puts at least one character on a line however narrow it is.
    std::vector<std::string> wrap(const std::string &line) const;
    // Shortens a line that is too wide and appends "…". Returns "" when not even that fits.
    std::string cut(const std::string &line) const;
    int width(const std::string &text) const;
    // Never returns 0.
    std::size_t bytesPerLineGuess() const;

private:
    // Returns -1 without measuring when text has more characters than could ever fit.
    int widthIfShort(std::string_view text) const;
    bool fits(std::string_view text) const;
    // Returns a length in bytes that ends at a character boundary.
    std::size_t longestFittingPrefix(std::string_view word, const std::string &suffix) const;
    struct LineInProgress;
    // A piece is a word with the spaces before it.
    bool appendIfFits(LineInProgress &current, std::string_view piece) const;
    // A word that is wider than a line first adds its full lines to lines.
    void startLine(LineInProgress &current, std::string_view word,
                   std::vector<std::string> &lines) const;

    const TextMetrics &m_metrics;
    TextRole m_role;
    TextFit m_fit;
    int m_maxWidth;
    std::size_t m_maxCharacters;
};

} // namespace boxhost
