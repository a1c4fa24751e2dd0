// Runs a piece of a test in a child process that the file permissions bind as they bind any
// user: a root test process gives up the capabilities that override them, and its commands
// cannot take them back. The child's verdict comes back as its exit code.
#pragma once

#include <functional>
#include <string>

namespace plugintest {

struct ChildOutcome {
    bool ran = false;    // the child ran body with the permissions binding it
    int exitCode = -1;   // what body returned, when ran
    std::string problem; // when !ran: why the child could not be set up
};

// Forks, lets the permissions bind the child, runs body there and waits for it. body must only
// be given to a process that has no main loop yet, and must not use gtest assertions (they would
// not reach this process): it answers with an exit code.
ChildOutcome runWithoutDacOverride(const std::function<int()> &body);

} // namespace plugintest
