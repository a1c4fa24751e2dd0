// Fits display text into a width: wrapping at blanks, or cutting with an ellipsis. The one rule
// for every painter; only the measure (cells or font metrics) differs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "textmetrics.h"

namespace boxhost {

class textFitter {
public:
    // Measures with metrics (not owned, must outlive the fitter) in role, set as fit, against
    // maxWidth pixels.
    textFitter(const textMetrics &metrics, textRole role, int maxWidth,
               textFit fit = textFit::normal);

    // Breaks line (display text) into lines that fit: at blanks, which the break swallows, and
    // inside a word only where the word alone is too wide. Never empty; at least one character a
    // line, so a width too narrow for anything still makes progress. Each word is measured once
    // and the widths are added up; a line is measured whole only where the sum comes close to
    // the width, so the breaks are those of measuring every candidate line whole.
    std::vector<std::string> wrap(const std::string &line) const;
    // line as it stands when it fits; otherwise its longest head that fits with "…" after it
    // (just "…", or nothing, where even that is too wide).
    std::string cut(const std::string &line) const;
    // The measured width of text.
    int width(const std::string &text) const;
    // About how many bytes of plain text a line holds, for a guess of how much text makes a
    // number of lines; never 0.
    std::size_t bytesPerLineGuess() const;

private:
    // The width of text, or -1 without measuring when it has more characters than can fit.
    int widthIfFew(std::string_view text) const;
    bool fits(std::string_view text) const;
    // The length in bytes of the longest head of word (cut at character boundaries) that fits
    // with tail after it; 0 when none does.
    std::size_t longestFittingHead(std::string_view word, const std::string &tail) const;
    // The line wrap() is filling.
    struct lineInProgress;
    // Appends piece (a word and the blanks before it) to line when the two fit together.
    bool join(lineInProgress &line, std::string_view piece) const;
    // Starts line anew with word, after putting into lines the full lines that a word too wide
    // for one takes.
    void startWith(lineInProgress &line, std::string_view word,
                   std::vector<std::string> &lines) const;

    const textMetrics &m_metrics;
    textRole m_role;
    textFit m_fit;
    int m_maxWidth;
    std::size_t m_mostCharacters;
};

} // namespace boxhost
