// Finding the parts of an open plugin window, and what the host holds for it (timers, child
// containers), the way a viewer's tests look at them. Nothing here owns what it returns.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class eButton;
class eCheckbox;
class eConsoleAppContainer;
class eLabel;
class eTimer;
class eWidget;

namespace plugintest {

// The window's first plain text label (not a button or a bar), or nullptr.
eLabel *statusLabelOf(eWidget &window);
// The window's button whose caption is text, or nullptr.
eButton *buttonOf(eWidget &window, const std::string &text);
// The window's first check box, or nullptr.
eCheckbox *checkboxOf(eWidget &window);
// The text of the window's status label; empty when it has none.
std::string statusText(eWidget &window);

// One child of a window as a dump shows it, for tables of a window's parts.
struct DumpedPart {
    const char *cls, *text, *help, *shortcut;
    int x, y, width, height;
    bool shown = true;
};
// Checks a dumped window's children against parts, in creation order. A status bar's help is
// not compared: the bar shows the focused widget's help as its text.
void expectParts(const nlohmann::json &children, const std::vector<DumpedPart> &parts);

// How many of the host's timers are running now.
int activeTimers();
// The one timer of the host's that runs now, or nullptr when none or several do.
eTimer *soleActiveTimer();
// For each timeout pending on the host's main loop now, how many milliseconds until it is due
// (negative when overdue); what a running eTimer will next tick at is among them.
std::vector<long> pendingTimeoutsMs();
// Returns the container of the open connect or disconnect window, or nullptr.
eConsoleAppContainer *windowContainer();

} // namespace plugintest
