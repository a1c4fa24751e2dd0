#include "keys.h"

#include <iterator>

#include "ewidget.h"
#include "modalscope.h"

namespace boxhost {
namespace {

struct keyEntry {
    eKey key;
    const char *name;
};

constexpr keyEntry keyNames[] = {
    {rcRed, "red"}, {rcGreen, "green"}, {rcYellow, "yellow"}, {rcBlue, "blue"},   {rcOk, "ok"},
    {rcUp, "up"},   {rcDown, "down"},   {rcLeft, "left"},     {rcRight, "right"},
};

} // namespace

eKey keyFromName(const std::string &name)
{
    for (const auto &entry : keyNames)
        if (name == entry.name)
            return entry.key;
    return rcNone;
}

const char *keyName(int key)
{
    for (const auto &entry : keyNames)
        if (entry.key == key)
            return entry.name;
    return "";
}

int pressKey(int key)
{
    eWidget *window = innermostModalWindow();
    return window ? window->event(eWidgetEvent(eWidgetEvent::keyPressed, key)) : 0;
}

} // namespace boxhost
