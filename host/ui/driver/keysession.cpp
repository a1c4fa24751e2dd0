/*
 * Tracks the message and the key list, and decides whether a key still has its own effect.
 */
#include "keysession.h"

namespace boxhost {

const KeyboardKey *KeySession::press(const KeyboardKey *key)
{
    if (!key || (key->action != KeyAction::interrupt && key->action != KeyAction::redraw)) {
        m_message.clear();
        if (m_listShown) {
            m_listShown = false;
            // The key is used up by closing the list, so the key that opened it does not open it
            // again.
            return nullptr;
        }
    }
    if (key && key->action == KeyAction::keyList)
        m_listShown = true;
    return key;
}

std::string KeySession::hintLine(const std::function<bool(const std::string &)> &fits) const
{
    return m_message.empty() ? keyHint(fits) : m_message;
}

std::vector<std::string> KeySession::keyList(bool tabbed) const
{
    return m_listShown ? keyListPanel(tabbed) : std::vector<std::string>{};
}

} // namespace boxhost
