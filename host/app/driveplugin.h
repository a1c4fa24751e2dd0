// Drives one call of a plugin in this process: a step driver takes the window the call opens
// through the steps, and the children the window left being ended are finished before the call
// counts as over. The one way boxhost, the in-process tests and the bench run a plugin headless.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pluginloader.h"
#include "step.h"
#include "stepdriver.h"

namespace boxhost {

// How long the children that are still being ended may take once a window has closed, or when
// boxhost leaves.
constexpr int endChildrenMs = 5000;

struct driveOutcome {
    int returned = -1;     // what plugin_exec returned
    bool complete = false; // every step ran and held, and the window then closed in time
    std::string problem;   // when !complete: one line naming the step that failed or never ran
};

// Calls plugin (loaded: pluginLoader::load() makes no other) once, its window driven through steps
// as how says; beforeCall, if set, runs right before plugin_exec. driving, if set, is given the
// driver right before plugin_exec and nullptr as soon as it has returned. Needs the host's main
// loop (eApp).
driveOutcome drivePlugin(const pluginLoader &plugin, std::vector<step> steps,
                         const stepDriver::settings &how,
                         const std::function<void()> &beforeCall = {},
                         const std::function<void(stepDriver *driver)> &driving = {});

} // namespace boxhost
