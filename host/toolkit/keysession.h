// The keyboard's keys on a front end while the screen is up, as every front end treats them: a
// message on the hint line lasts until the next key, the key list takes the next key for itself
// (Ctrl-C and a redraw go through), and the hint line fits the room there is. Owns that state;
// the front end reads the keys, does what they are for and draws.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hostapi.h"
#include "keys.h"

namespace boxhost {

class E_HOST_API keySession {
public:
    // What key, just pressed, is for now (nullptr for a key without a name): key itself, or
    // nullptr when it only closed the key list or has no name. A key list asked for is shown
    // from now on.
    const keyboardKey *press(const keyboardKey *key);
    // Says message on the hint line until the next key.
    void say(std::string message) { m_message = std::move(message); }

    // What the hint line shows: the message, or as much of the hint as fits() accepts.
    std::string hintLine(const std::function<bool(const std::string &)> &fits) const;
    // The key list's lines (keyListPanel(tabbed)) while it is shown; none otherwise.
    std::vector<std::string> panel(bool tabbed = false) const;
    bool listShown() const { return m_listShown; }

private:
    std::string m_message;
    bool m_listShown = false;
};

} // namespace boxhost
