// The host's texts are byte strings: a script may print anything, in any encoding. This turns one
// line of such bytes into text every painter can show as it stands: valid UTF-8 in which control
// characters, stray bytes and reordering marks appear as visible stand-ins, never as themselves.
#pragma once

#include <string>
#include <string_view>

namespace boxhost {

// One line (bytes without a line feed) made safe to show:
// - a carriage return at the end (a CR LF line end) is dropped;
// - a tab becomes blanks up to the next multiple of eight characters;
// - other C0 controls and DEL appear in caret form ("^[" for ESC, "^M" for CR, "^?" for DEL);
// - C1 controls appear as "<9B>", line and paragraph separators and the marks and embeddings
//   that reorder text as "<U+202E>";
// - each ill-formed UTF-8 sequence becomes one U+FFFD REPLACEMENT CHARACTER.
// Everything else is kept.
std::string displayLine(std::string_view bytes);

} // namespace boxhost
