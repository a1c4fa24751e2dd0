// The keyboard's keys, in topics. Front ends only translate their key codes into the names used
// here. The hint line, the key list and --help are made from the topics.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "keys.h"

namespace boxhost {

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
const std::vector<KeyTopic> &keyTopics();
// Returns nullptr for an unknown name.
const KeyboardKey *keyboardKeyNamed(const std::string &name);
// These build key names: 'R' gives "r", ' ' gives "Space", Control with 'c' gives "Ctrl-C" and
// function key 1 gives "F1". They return "" for a key without a name.
std::string characterKeyName(int character);
std::string controlKeyName(int letter);
std::string functionKeyName(int number);

// Returns the longest hint line that fits() accepts. The hint of rank 1 is always included.
std::string keyHint(const std::function<bool(const std::string &)> &fits);
// Returns one line per topic, in two columns. They are aligned with spaces, or separated by a tab
// if tabbed is set.
std::vector<std::string> keyListLines(bool tabbed = false);
// Adds a heading and a footer to keyListLines().
std::vector<std::string> keyListPanel(bool tabbed = false);

} // namespace boxhost
