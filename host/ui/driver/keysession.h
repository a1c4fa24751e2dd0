#pragma once

#include <functional>
#include <string>
#include <vector>

#include "keyboard.h"

namespace boxhost {

// The state of the hint line and the key list, which both front ends treat alike. The next key
// dismisses a message or the key list. Ctrl-C and Ctrl-L act without dismissing them.
class KeySession {
public:
    // Returns the key to act on, or nullptr if it only closed the key list. Pass nullptr for an
    // unassigned key.
    const KeyboardKey *press(const KeyboardKey *key);
    // Shows message on the hint line until the next key.
    void showMessage(std::string message) { m_message = std::move(message); }

    // Returns the message, or else the longest hint line that fits() accepts.
    std::string hintLine(const std::function<bool(const std::string &)> &fits) const;
    // Returns no lines while the key list is closed.
    std::vector<std::string> keyList(bool tabbed = false) const;
    bool listShown() const { return m_listShown; }

private:
    std::string m_message;
    bool m_listShown = false;
};

} // namespace boxhost
