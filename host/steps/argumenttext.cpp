#include "argumenttext.h"

#include <charconv>

namespace boxhost {
namespace {

// Where the second column of the usage text starts.
constexpr std::size_t secondColumn = 21;

} // namespace

bool readWholeNumber(const std::string &text, int lowest, int highest, int &value)
{
    int read = 0;
    const char *end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, read);
    if (ec != std::errc() || at != end || read < lowest || read > highest)
        return false;
    value = read;
    return true;
}

std::string usageLine(const std::string &head, const std::string &text)
{
    std::string line = "  " + head;
    line.resize(std::max(line.size() + 1, secondColumn), ' ');
    for (const char c : text)
        line += c == '\n' ? "\n" + std::string(secondColumn, ' ') : std::string(1, c);
    return line + "\n";
}

} // namespace boxhost
