#pragma once

namespace boxhost {

bool localeIsUtf8();
// Sets LC_CTYPE from the environment. Falls back to C.UTF-8 when the environment names a UTF-8
// locale that is not installed, which is common on a fresh machine.
void useTerminalCharacters();

} // namespace boxhost
