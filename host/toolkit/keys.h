// The remote's keys, in one table: for each key its eKey value, the name shortcuts and steps use
// ("red", "ok", ...), and the keyboard keys that stand in for it on the terminal and in the
// desktop window. The painters, both key maps, the hint line, the step parser and the usage text
// all read it. Also the delivery of a key to the window the viewer sees.
#pragma once

#include <string>
#include <vector>

#include "ewidgetevent.h"
#include "hostapi.h"

namespace boxhost {

struct remoteKey {
    eKey key;
    const char *name; // as shortcuts, key pictures and steps name it
    char letter;      // the keyboard letter that presses it (either case); 0: none
    int functionKey;  // the function key that presses it too (1 for F1); 0: none
};

// Every key of the remote, in the order usage texts list them.
E_HOST_API const std::vector<remoteKey> &remoteKeys();
// The key named name, or nullptr.
E_HOST_API const remoteKey *keyNamed(const std::string &name);
// The key the keyboard letter character (either case) presses, or nullptr.
E_HOST_API const remoteKey *keyOfLetter(int character);
// The key function key number (1 for F1) presses, or nullptr.
E_HOST_API const remoteKey *keyOfFunctionKey(int number);
// rcNone for a name that is no key.
E_HOST_API eKey keyFromName(const std::string &name);
// "" for rcNone or an unknown value.
E_HOST_API const char *keyName(int key);
// The names of all keys, with separator between them: "red green ... right".
E_HOST_API std::string keyNames(const char *separator = " ");
// For a hint line: the keyboard keys that stand in for the coloured keys, "r g y b or F1-F4".
E_HOST_API std::string colouredKeysHint();
// For a list of keys: each coloured key with its keyboard keys, "r F1 red   g F2 green   ...".
E_HOST_API std::string colouredKeysList();

// Delivers a remote-control key (an eKey) to the innermost modal window, as the box's remote
// would; nonzero when the window handled it, 0 also when no modal window runs.
E_HOST_API int pressKey(int key);

} // namespace boxhost
