// What the tests of the connect and disconnect windows share. Both windows run the link script
// and show its output in their status label, so their tests take the same steps around it: note
// the script's process group, read the status text, and open the window with a script that
// cannot start. Each test file keeps what its window does differently.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pluginrun.h"
#include "systemscripts.h"

class eWidget;

namespace plugintest {

// The gate at which the cases' scripts wait until the test releases them.
inline const Gate released{"/var/gate"};

// Whether the window has a button with this caption, and shows it.
bool buttonShown(eWidget &window, const std::string &caption);

// A step that keeps the process group of the window's script in group.
testsupport::StepItem noteScriptGroup(int &group);
// A step that copies the window's status text into text.
testsupport::StepItem readStatus(std::string &text);

// One way for the window's script to end: its name in the table, and the shell text that the
// script runs.
struct EndingCase {
    const char *name;
    std::string body;
};

// Runs the plugin with so few descriptors left that its script cannot start. The limit holds
// while the window opens; asOpened looks at the window once the limit is lifted again, and the
// steps follow.
testsupport::RunResult runWithoutStart(const std::string &plugin,
                                       const std::function<void(eWidget &window)> &asOpened,
                                       const std::vector<testsupport::StepItem> &steps);

} // namespace plugintest
