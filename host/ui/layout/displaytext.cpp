#include "displaytext.h"

#include <cstdio>

#include "utf8sequence.h"

namespace boxhost {
namespace {

constexpr int tabStop = 8;
const char *const replacement = "\xEF\xBF\xBD";

// Characters that would move other text about or start a new line inside a line that the layout
// has measured as one: shown by their number so nothing can be hidden or reordered with them.
bool reordersOrBreaks(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string displayLine(std::string_view bytes)
{
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.remove_suffix(1);
    std::string out;
    out.reserve(bytes.size());
    std::size_t column = 0; // in characters, for the tab stops
    char number[16];
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == '\t') {
            const std::size_t blanks = tabStop - column % tabStop;
            out.append(blanks, ' ');
            column += blanks;
            ++at;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += '^';
            out += static_cast<char>(byte ^ 0x40);
            column += 2;
            ++at;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++column;
            ++at;
        } else {
            const utf8Sequence d = decodeUtf8(bytes, at);
            if (!d.valid) {
                out += replacement;
                ++column;
            } else if (d.c <= 0x9F) {
                column += std::snprintf(number, sizeof number, "<%02X>", unsigned(d.c));
                out += number;
            } else if (reordersOrBreaks(d.c)) {
                column += std::snprintf(number, sizeof number, "<U+%04X>", unsigned(d.c));
                out += number;
            } else {
                out.append(bytes.substr(at, d.length));
                ++column;
            }
            at += d.length;
        }
    }
    return out;
}

} // namespace boxhost
