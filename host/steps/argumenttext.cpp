/*
 * Parses decimal integers within a range and lays out help entries in two columns.
 */
#include "argumenttext.h"

#include <charconv>

namespace boxhost {
namespace {

constexpr std::size_t secondColumn = 21;

} // namespace

std::optional<int> parseInteger(const std::string &text, int lowest, int highest)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Text left over, as in "12x", leaves stop short of end; empty text and overflow set error.
    if (error != std::errc() || stop != end || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::string usageLine(const std::string &head, const std::string &text)
{
    std::string line = "  " + head;
    // A short head is padded to 21 characters. One of 20 makes 22 with its indent, so its text
    // starts after 24, while continuation lines still start after 21.
    line.resize(std::max(line.size() + 2, secondColumn), ' ');
    for (const char c : text)
        line += c == '\n' ? "\n" + std::string(secondColumn, ' ') : std::string(1, c);
    return line + "\n";
}

} // namespace boxhost
