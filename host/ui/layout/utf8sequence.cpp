/*
 * Decodes one UTF-8 character. The lead byte fixes the sequence length and the valid range of the
 * second byte, and then each continuation byte adds six bits.
 */
#include "utf8sequence.h"

namespace boxhost {

Utf8Sequence decodeUtf8(std::string_view bytes, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return {1, lead, true};
    char32_t c = 0;
    int continuationBytes = 0;
    unsigned char low = 0x80, high = 0xBF; // The valid range of the second byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuationBytes = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuationBytes = 2;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // Excludes overlong forms.
        high = lead == 0xED ? 0x9F : 0xBF; // Excludes surrogates.
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuationBytes = 3;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // Excludes values above U+10FFFF.
    } else {
        // Stray continuation bytes, 0xC0, 0xC1 and lead bytes from 0xF5 up end here.
        return {1, 0, false};
    }
    std::size_t length = 1;
    for (int i = 0; i < continuationBytes; ++i, ++length) {
        if (at + length >= bytes.size())
            return {length, 0, false};
        const auto next = static_cast<unsigned char>(bytes[at + length]);
        // The offending byte is not counted, so it can start the next character: E2 41 gives
        // length 1 and leaves 41.
        if (next < (i == 0 ? low : 0x80) || next > (i == 0 ? high : 0xBF))
            return {length, 0, false};
        // For E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (next & 0x3F);
    }
    return {length, c, true};
}

} // namespace boxhost
