// Reading UTF-8 one character at a time, for the pieces that must agree on where a character
// ends and what stands for bytes that are not UTF-8: the display text and the terminal's cells.
#pragma once

#include <cstddef>
#include <string_view>

namespace boxhost {

struct utf8Sequence {
    std::size_t length; // of the sequence, or of its ill-formed part (at least 1)
    char32_t c;         // meaningful when valid
    bool valid;
};

// The character at bytes[at] (at < bytes.size()). A byte that starts no sequence, or the start
// of one cut short, is one ill-formed part: overlong forms, surrogates and anything above
// U+10FFFF are never valid.
utf8Sequence decodeUtf8(std::string_view bytes, std::size_t at);

} // namespace boxhost
