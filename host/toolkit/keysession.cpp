/*
 * Routes each key through press(), which may drop the message, close the key list and swallow the
 * key.
 */
#include "keysession.h"

namespace boxhost {

const keyboardKey *keySession::press(const keyboardKey *key)
{
    // An unassigned key (null) dismisses too. The key that closes the list is swallowed, so a
    // second keyList key closes it.
    if (!key || (key->action != keyAction::interrupt && key->action != keyAction::redraw)) {
        m_message.clear();
        if (m_listShown) {
            m_listShown = false;
            return nullptr;
        }
    }
    if (key && key->action == keyAction::keyList)
        m_listShown = true;
    return key;
}

std::string keySession::hintLine(const std::function<bool(const std::string &)> &fits) const
{
    return m_message.empty() ? keyHint(fits) : m_message;
}

std::vector<std::string> keySession::keyList(bool tabbed) const
{
    return m_listShown ? keyListPanel(tabbed) : std::vector<std::string>{};
}

} // namespace boxhost
