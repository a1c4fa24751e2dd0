// What the option and step parsers share: reading a whole number in a range from an argument,
// and the two-column lines of the usage text. Values only.
#pragma once

#include <string>

namespace boxhost {

// text as a whole number from lowest to highest, in decimal and nothing else around it;
// false, leaving value alone, when it is not.
bool readWholeNumber(const std::string &text, int lowest, int highest, int &value);

// A line of the usage text: head ("--timeout SECONDS") in the first column, text in the second;
// each line feed in text starts another line in the second column.
std::string usageLine(const std::string &head, const std::string &text);

} // namespace boxhost
