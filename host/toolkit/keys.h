// The key tables for the remote and the keyboard. Front ends only translate their key codes into
// the names used here. The painters, the hint line, the key list, the steps and --help all read
// these tables.
#pragma once

#include <functional>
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

enum class KeyAction {
    remote,    // Presses a key of the remote.
    interrupt, // Exits with status 130, as SIGINT does.
    leave,     // Exits with status 0.
    snapshot,  // Writes the next boxhost-N.png in the current directory.
    keyList,
    redraw,
};

struct KeyboardKey {
    std::string name; // For example "r", "F1", "Shift-Tab" or "Ctrl-C".
    KeyAction action;
    eKey remote = rcNone;            // Used only with KeyAction::remote.
    const char *groupName = nullptr; // The key list shows this, such as "arrows", if set.
};

// Keys that share a line in the key list.
struct KeyTopic {
    std::string keysText;    // For example "Enter, Space".
    std::string description; // Empty when keysText explains itself.
    std::string hint;        // Empty when the topic is not on the hint line.
    int hintRank = 0;        // A narrow hint line drops the highest rank first.
    std::vector<KeyboardKey> keys;
};

// The topics are in the order of the key list and the hint line.
E_HOST_API const std::vector<KeyTopic> &keyTopics();
// Returns nullptr for an unknown name.
E_HOST_API const KeyboardKey *keyboardKeyNamed(const std::string &name);
// These build key names: 'R' gives "r", ' ' gives "Space", Control with 'c' gives "Ctrl-C" and
// function key 1 gives "F1". They return "" for a key without a name.
E_HOST_API std::string characterKeyName(int character);
E_HOST_API std::string controlKeyName(int letter);
E_HOST_API std::string functionKeyName(int number);

// Returns the longest hint line that fits() accepts. The hint of rank 1 is always included.
E_HOST_API std::string keyHint(const std::function<bool(const std::string &)> &fits);
// Returns one line per topic, in two columns. They are aligned with spaces, or separated by a tab
// if tabbed is set.
E_HOST_API std::vector<std::string> keyListLines(bool tabbed = false);
// Adds a heading and a footer to keyListLines().
E_HOST_API std::vector<std::string> keyListPanel(bool tabbed = false);

// Sends an eKey to the innermost modal window. Returns nonzero if a window handled it.
E_HOST_API int pressKey(int key);

} // namespace boxhost
