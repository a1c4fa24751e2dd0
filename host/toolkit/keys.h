// Every key boxhost knows, in one table: the remote's keys (for each its eKey value, the name
// shortcuts and steps use, the keyboard letter and function key that stand in for it), and the
// keyboard's keys as every front end reads them, each by one name with one action wherever it is
// pressed, grouped with the line the key list gives them and the part of the hint line they take.
// A front end turns what its keyboard reports into those names, and nothing else; the painters,
// the hint line, the key list, the step parser and the usage text all read this table. Also the
// delivery of a key to the window the viewer sees.
#pragma once

#include <functional>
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
// rcNone for a name that is no key.
E_HOST_API eKey keyFromName(const std::string &name);
// "" for rcNone or an unknown value.
E_HOST_API const char *keyName(int key);
// The names of all keys, with separator between them: "red green ... right".
E_HOST_API std::string keyNames(const char *separator = " ");

// What a key of the keyboard does, on every front end.
enum class keyAction {
    remote,    // presses a key of the remote
    interrupt, // ends the run as SIGINT does (exit status 130)
    leave,     // the viewer leaves: ends the run as closing the window does (exit status 0)
    snapshot,  // writes the screen as the next boxhost-N.png in the current directory
    keyList,   // shows the list of keys
    redraw,    // draws the screen anew
};

struct keyboardKey {
    std::string name; // the one name of the key: "r", "F1", "Enter", "Shift-Tab", "Ctrl-C", "?"
    keyAction action;
    eKey remote = rcNone;       // for keyAction::remote
    const char *kind = nullptr; // what the key list calls it with its like ("arrows"); or name
};

// Keys that do one thing, as the viewer is told of them.
struct keyTopic {
    std::string listed; // the keys as the key list names them: "Enter, Space" (made from keys)
    std::string does;   // what they do, in the key list; "": listed says it all
    std::string hint;   // their part of the hint line, "Enter: ok"; "": not on it
    int hintRank = 0;   // the hint line gives up the topics of the highest rank first
    std::vector<keyboardKey> keys;
};

// Every key of the keyboard, in the order the key list and the hint line name them.
E_HOST_API const std::vector<keyTopic> &keyTopics();
// The key named name, or nullptr.
E_HOST_API const keyboardKey *keyboardKeyNamed(const std::string &name);
// The names front ends give what they read: the key that types character (a printable ASCII
// character; a letter in either case is its lower case, ' ' is "Space"), letter with Control
// held ("Ctrl-C" for 'c' or 'C'), function key number (1 for "F1"). "" for what has no name.
E_HOST_API std::string characterKeyName(int character);
E_HOST_API std::string controlKeyName(int letter);
E_HOST_API std::string functionKeyName(int number);

// The hint line: the topics' parts, as many of the most important as fits() accepts (the
// topic of rank 1 always, should even that not fit).
E_HOST_API std::string keyHint(const std::function<bool(const std::string &)> &fits);
// One line per topic: the keys, then what they do, in a column of its own that blanks line up;
// tabbed: after a tab, for a front end that lines the column up itself.
E_HOST_API std::vector<std::string> keyListLines(bool tabbed = false);
// What a front end shows for the key list: those lines under a heading, and how it closes.
E_HOST_API std::vector<std::string> keyListPanel(bool tabbed = false);

// Delivers a remote-control key (an eKey) to the innermost modal window, as the box's remote
// would; nonzero when the window handled it, 0 also when no modal window runs.
E_HOST_API int pressKey(int key);

} // namespace boxhost
