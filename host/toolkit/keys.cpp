#include "keys.h"

#include <algorithm>
#include <cctype>

#include "ewidget.h"
#include "modalscope.h"

namespace boxhost {

const std::vector<remoteKey> &remoteKeys()
{
    static const std::vector<remoteKey> keys = {
        {rcRed, "red", 'r', 1},   {rcGreen, "green", 'g', 2}, {rcYellow, "yellow", 'y', 3},
        {rcBlue, "blue", 'b', 4}, {rcOk, "ok", 0, 0},         {rcUp, "up", 0, 0},
        {rcDown, "down", 0, 0},   {rcLeft, "left", 0, 0},     {rcRight, "right", 0, 0},
    };
    return keys;
}

const remoteKey *keyNamed(const std::string &name)
{
    for (const remoteKey &entry : remoteKeys())
        if (name == entry.name)
            return &entry;
    return nullptr;
}

const remoteKey *keyOfLetter(int character)
{
    if (character <= 0 || character > 127)
        return nullptr;
    for (const remoteKey &entry : remoteKeys())
        if (entry.letter && (character == entry.letter || character == std::toupper(entry.letter)))
            return &entry;
    return nullptr;
}

const remoteKey *keyOfFunctionKey(int number)
{
    for (const remoteKey &entry : remoteKeys())
        if (entry.functionKey && number == entry.functionKey)
            return &entry;
    return nullptr;
}

eKey keyFromName(const std::string &name)
{
    const remoteKey *entry = keyNamed(name);
    return entry ? entry->key : rcNone;
}

const char *keyName(int key)
{
    for (const remoteKey &entry : remoteKeys())
        if (entry.key == key)
            return entry.name;
    return "";
}

std::string keyNames(const char *separator)
{
    std::string names;
    for (const remoteKey &entry : remoteKeys())
        names += (names.empty() ? "" : separator) + std::string(entry.name);
    return names;
}

std::string colouredKeysHint()
{
    std::string letters;
    int firstF = 0;
    int lastF = 0;
    for (const remoteKey &entry : remoteKeys()) {
        if (entry.letter)
            letters += (letters.empty() ? "" : " ") + std::string(1, entry.letter);
        if (entry.functionKey) {
            firstF = firstF ? std::min(firstF, entry.functionKey) : entry.functionKey;
            lastF = std::max(lastF, entry.functionKey);
        }
    }
    return letters + " or F" + std::to_string(firstF) + "-F" + std::to_string(lastF);
}

std::string colouredKeysList()
{
    std::string list;
    for (const remoteKey &entry : remoteKeys())
        if (entry.letter && entry.functionKey)
            list += (list.empty() ? "" : "   ") + std::string(1, entry.letter) + " F" +
                    std::to_string(entry.functionKey) + " " + entry.name;
    return list;
}

int pressKey(int key)
{
    eWidget *window = innermostModalWindow();
    return window ? window->event(eWidgetEvent(eWidgetEvent::keyPressed, key)) : 0;
}

} // namespace boxhost
