#include "displaytext.h"

#include <cstdio>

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

struct decoded {
    std::size_t length; // of the sequence, or of its ill-formed part (at least 1)
    char32_t c;         // meaningful when valid
    bool valid;
};

// Decodes the sequence at bytes[at], which is not ASCII.
decoded decode(std::string_view bytes, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    char32_t c = 0;
    int more = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range, narrowed where needed
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return {1, 0, false};
    }
    std::size_t length = 1;
    for (int i = 0; i < more; ++i, ++length) {
        if (at + length >= bytes.size())
            return {length, 0, false};
        const auto next = static_cast<unsigned char>(bytes[at + length]);
        if (next < (i == 0 ? low : 0x80) || next > (i == 0 ? high : 0xBF))
            return {length, 0, false};
        c = (c << 6) | (next & 0x3F);
    }
    return {length, c, true};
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
            const decoded d = decode(bytes, at);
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
