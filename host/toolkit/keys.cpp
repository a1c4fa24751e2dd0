/*
 * Looks up the remote's keys by name or value in one table, and delivers key presses to the window
 * on top of the modal stack.
 */
#include "keys.h"

#include "ewidget.h"
#include "modalscope.h"

namespace boxhost {

const std::vector<RemoteKey> &remoteKeys()
{
    static const std::vector<RemoteKey> keys = {
        {rcRed, "red", 'r', 1},   {rcGreen, "green", 'g', 2}, {rcYellow, "yellow", 'y', 3},
        {rcBlue, "blue", 'b', 4}, {rcOk, "ok", 0, 0},         {rcUp, "up", 0, 0},
        {rcDown, "down", 0, 0},   {rcLeft, "left", 0, 0},     {rcRight, "right", 0, 0},
    };
    return keys;
}

const RemoteKey *keyNamed(const std::string &name)
{
    for (const RemoteKey &entry : remoteKeys())
        if (name == entry.name)
            return &entry;
    return nullptr;
}

eKey keyFromName(const std::string &name)
{
    const RemoteKey *entry = keyNamed(name);
    return entry ? entry->key : rcNone;
}

const char *keyName(int key)
{
    for (const RemoteKey &entry : remoteKeys())
        if (entry.key == key)
            return entry.name;
    return "";
}

std::string keyNames(const char *separator)
{
    std::string names;
    // The separator goes before each name but the first, so ", " gives "red, green, yellow" and so
    // on.
    for (const RemoteKey &entry : remoteKeys())
        names += (names.empty() ? "" : separator) + std::string(entry.name);
    return names;
}

int pressKey(int key)
{
    // Without a modal window the key is dropped and the result is 0. Otherwise the window's
    // eventFilter() sees the key first.
    eWidget *window = innermostModalWindow();
    return window ? window->event(eWidgetEvent(eWidgetEvent::keyPressed, key)) : 0;
}

} // namespace boxhost
