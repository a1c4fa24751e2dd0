// The terminal's character set: what the painter may write there and how wide each character
// is, as the process's LC_CTYPE tells once the terminal's own has been chosen.
#pragma once

namespace boxhost {

// The character set LC_CTYPE names now is UTF-8.
bool localeIsUtf8();
// Sets LC_CTYPE to the terminal's character set as the environment names it. A UTF-8 locale that
// the system lacks (often so on a fresh machine) still means a UTF-8 terminal.
void useTerminalCharacters();

} // namespace boxhost
