#pragma once

#include <string>
#include <string_view>

namespace boxhost {

// Makes one line safe to show. A script may print any bytes, and the result is always valid UTF-8
// without control characters:
// - A carriage return at the end is dropped.
// - A tab becomes spaces up to the next multiple of eight characters.
// - Other C0 controls and DEL appear in caret notation, such as "^[" for ESC.
// - C1 controls appear as "<9B>".
// - Line separators and bidirectional controls appear as "<U+202E>".
// - Each ill-formed UTF-8 sequence becomes one U+FFFD.
std::string displayLine(std::string_view bytes);

} // namespace boxhost
