#pragma once

#include <cstddef>
#include <string_view>

namespace boxhost {

inline bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

struct Utf8Sequence {
    std::size_t length; // At least 1, also for an ill-formed sequence.
    char32_t codePoint; // Set only when valid.
    bool valid;
};

// Decodes the character at bytes[at], which must exist. Truncated sequences, overlong forms,
// surrogates and values above U+10FFFF are not valid.
Utf8Sequence decodeUtf8(std::string_view bytes, std::size_t at);

} // namespace boxhost
