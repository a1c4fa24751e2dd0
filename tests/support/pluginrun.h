// Runs a plugin in the test process, through boxhost's own loader and step driver, so that a
// test can act on the window and look at it in the middle of a run. The host's main loop (eApp)
// is created on first use and lives until the process ends.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "step.h"

class eWidget;

namespace testsupport {

// One step of a run: a text as boxhost takes it ("press ok", "wait-text a\nb", "dump") or a
// callable made by act() or until(). A text that is no step throws std::invalid_argument.
class StepItem {
public:
    StepItem(const char *text);
    StepItem(const std::string &text);
    StepItem(boxhost::Step made) : m_value(std::move(made)) {}
    const boxhost::Step &get() const { return m_value; }

private:
    boxhost::Step m_value;
};

// A step that calls fn with the plugin's window (then the run goes on).
boxhost::Step act(std::string description, std::function<void(eWidget &window)> fn);
// A wait until fn answers true; asked on each change of the tree and every few milliseconds.
boxhost::Step until(std::string description, std::function<bool(eWidget &window)> fn);

struct RunOptions {
    // Each wait, and the wait for the window to close after the last step, ends the run after this,
    // widened by waitScale() (waitscale.h) unless widened is off: a wait meant to run out.
    double timeoutSeconds = 5;
    bool widened = true;
    // Called after the plugin is loaded and right before plugin_exec (for example to lower a
    // limit).
    std::function<void()> beforeExec;
};

struct RunResult {
    bool loaded = false;               // the library loaded and has plugin_exec
    std::string loadError;             // when !loaded
    int returned = -1;                 // what plugin_exec returned
    bool complete = false;             // every step ran and held and the window closed in time
    std::string problem;               // when !complete: which step failed or never ran, and why
    std::vector<nlohmann::json> dumps; // one per dump step, in order
};

// Loads path, calls plugin_exec and drives its window with steps.
RunResult runPlugin(const std::string &path, const std::vector<StepItem> &steps,
                    const RunOptions &options = {});

} // namespace testsupport
