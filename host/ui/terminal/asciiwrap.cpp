/*
 * Fills lines greedily: words gather in the current line, which is emitted once the next word no
 * longer fits.
 */
#include "asciiwrap.h"

#include <algorithm>

namespace boxhost {

std::vector<std::string> wrapAscii(const std::string &text, int width)
{
    std::vector<std::string> lines;
    std::string current;
    std::size_t at = 0;
    // A limit of 0 would keep the loop that cuts long words from ever shortening them, so a width
    // below 1 counts as 1.
    const auto limit = static_cast<std::size_t>(std::max(width, 1));
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        // With a limit of 4, "abcdefghij" gives the lines "abcd" and "efgh", and "ij" stays to
        // start the next one.
        while (word.size() > limit) {
            if (!current.empty())
                lines.push_back(current);
            current.clear();
            lines.push_back(word.substr(0, limit));
            word.erase(0, limit);
        }
        if (current.empty())
            current = word;
        else if (current.size() + 1 + word.size() <= limit)
            current += " " + word;
        else {
            lines.push_back(current);
            current = word;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

} // namespace boxhost
