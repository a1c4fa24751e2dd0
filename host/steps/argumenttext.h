// Helpers that the option parser and the step parser share.
#pragma once

#include <optional>
#include <string>

namespace boxhost {

// Accepts a decimal number in the range, with nothing around it.
std::optional<int> parseInteger(const std::string &text, int lowest, int highest);

// Formats a two-column entry of --help. A line feed in `text` continues the second column.
std::string usageLine(const std::string &head, const std::string &text);

} // namespace boxhost
