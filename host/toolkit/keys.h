// The keys of the remote. Widgets name their shortcuts after them, and the steps, the painters and
// the keyboard's table (ui/keyboard.h) read this table.
#pragma once

#include <string>
#include <vector>

#include "ewidgetevent.h"
#include "hostapi.h"

namespace boxhost {

struct RemoteKey {
    eKey key;
    const char *name; // Shortcuts and steps use this name.
    char letter;      // The keyboard letter, or 0.
    int functionKey;  // 1 for F1, and so on, or 0.
};

// The keys are in the order that --help lists them.
E_HOST_API const std::vector<RemoteKey> &remoteKeys();
// Returns nullptr for an unknown name.
E_HOST_API const RemoteKey *keyNamed(const std::string &name);
// Returns rcNone for an unknown name.
E_HOST_API eKey keyFromName(const std::string &name);
// Returns "" for rcNone or an unknown value.
E_HOST_API const char *keyName(int key);
E_HOST_API std::string keyNames(const char *separator = " ");

// Sends an eKey to the innermost modal window. Returns nonzero if a window handled it.
E_HOST_API int pressKey(int key);

} // namespace boxhost
