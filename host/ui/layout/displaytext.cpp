/*
 * Turns one line of raw bytes into text that can be measured and drawn. A single pass copies
 * printable characters and replaces the others with visible notation, while column tracks the
 * output position in characters so that later tabs line up.
 */
#include "displaytext.h"

#include <cstdio>

#include "utf8sequence.h"

namespace boxhost {
namespace {

constexpr int tabStop = 8;
const char *const replacementCharacter = "\xEF\xBF\xBD";

// These characters could hide or reorder text, or break a line that was measured as one.
bool reordersOrBreaks(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string displayLine(std::string_view bytes)
{
    // Only one carriage return is dropped. Others in the line show as "^M".
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.remove_suffix(1);
    std::string out;
    out.reserve(bytes.size());
    std::size_t column = 0;
    char number[16];
    for (std::size_t at = 0; at < bytes.size();) {
        // As a signed char, a byte from 0x80 up would be negative and pass for a control
        // character.
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == '\t') {
            // At column 5 a tab gives 3 spaces, and at column 8 it gives 8.
            const std::size_t spaces = tabStop - column % tabStop;
            out.append(spaces, ' ');
            column += spaces;
            ++at;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += '^';
            // Flipping this bit maps 0x1B to '[' and 0x7F to '?'.
            out += static_cast<char>(byte ^ 0x40);
            column += 2;
            ++at;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++column;
            ++at;
        } else {
            const Utf8Sequence sequence = decodeUtf8(bytes, at);
            if (!sequence.valid) {
                out += replacementCharacter;
                // One character is one column, however many bytes it adds to out.
                ++column;
            } else if (sequence.codePoint <= 0x9F) {
                column +=
                    std::snprintf(number, sizeof number, "<%02X>", unsigned(sequence.codePoint));
                out += number;
            } else if (reordersOrBreaks(sequence.codePoint)) {
                column +=
                    std::snprintf(number, sizeof number, "<U+%04X>", unsigned(sequence.codePoint));
                out += number;
            } else {
                out.append(bytes.substr(at, sequence.length));
                ++column;
            }
            // An ill-formed sequence is stepped over as well. Its length must be at least one, or
            // the loop would not advance.
            at += sequence.length;
        }
    }
    return out;
}

} // namespace boxhost
